/*
 * Changes stored accounts and clients directly: a record is read, one field is set, and the record
 * is put back in a write of its own.
 */
#include "ledgertestshop.h"

#include "appdatabase.h"
#include "clock.h"
#include "salesfixture.h"

namespace kavorlent::test {

qint64 LedgerTestShop::accountId(qint64 clientId) const
{
    ClientCollection client = shop::client(clientId);
    return client.credit.value()->id.value();
}

void LedgerTestShop::ageAccount(qint64 clientId, int days)
{
    std::optional<CreditCollection> account = appDatabase().credits().get(accountId(clientId));
    // The extra hour keeps the age clear of the day boundary: with days = 2 the account is dated
    // 49 hours before now.
    account->updatedAt = Clock::now().addMicroseconds(-qint64(days) * 86400000000LL - 3600000000LL);
    appDatabase().write([&] { appDatabase().credits().put(*account); });
}

void LedgerTestShop::setClientPhone(qint64 clientId, const QString &phoneNumber)
{
    ClientCollection client = shop::client(clientId);
    client.phoneNumber = phoneNumber;
    appDatabase().write([&] { appDatabase().clients().put(client); });
}

} // namespace kavorlent::test

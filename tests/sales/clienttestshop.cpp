/*
 * Passes the QML tests' calls on to the shop fixture and the store's queries, and turns the
 * records they give into variants that scripts can compare. The object keeps no state of its own;
 * each call goes to the store again.
 */
#include "clienttestshop.h"

#include "appdatabase.h"
#include "clientfixture.h"
#include "queries.h"
#include "salesfixture.h"

namespace kavorlent::test {

qint64 ClientTestShop::addSale(
    qint64 clientId, int status, const QDateTime &createdAt, bool onCredit, int lineCount)
{
    return shop::addClientSale(
        clientId, PurchaseStatus(status), DateTime::fromQDateTime(createdAt), onCredit, lineCount);
}

QVariantMap ClientTestShop::client(qint64 clientId) const
{
    const ClientCollection client = shop::client(clientId);
    QVariantMap map { { QStringLiteral("fullName"), client.fullName },
        { QStringLiteral("phoneNumber"), client.phoneNumber.value_or(QString()) },
        { QStringLiteral("updatedAt"),
            client.updatedAt ? client.updatedAt->toLocalTime() : QDateTime() } };
    // The key is left out when there is no e-mail; an e-mail stored as an empty text still gets
    // one.
    if (client.email)
        map.insert(QStringLiteral("email"), *client.email);
    return map;
}

QVariantList ClientTestShop::clientIds() const
{
    QVariantList ids;
    for (const ClientCollection &client : ClientQuery().findAll())
        ids.append(client.id.value());
    return ids;
}

QVariantList ClientTestShop::accountClientIds() const
{
    QVariantList ids;
    for (CreditCollection &account : CreditQuery().findAll()) {
        const ClientCollection *client = account.client.value();
        // An account without a client gives -1 rather than being skipped, so the list keeps one
        // entry per account.
        ids.append(client ? client->id.value() : -1);
    }
    return ids;
}

} // namespace kavorlent::test

#include "creditservice.h"

#include "appdatabase.h"
#include "clock.h"
#include "creditrepository.h"
#include "storeerror.h"

namespace kavorlent {

void CreditService::addCreditPurchase(const std::shared_ptr<PurchaseCollection> &purchase,
    qint64 creditId, double total, double amountLeft, double amountPaid)
{
    WriteTransaction transaction(appDatabase());
    std::optional<CreditCollection> account = CreditRepository().getById(creditId);
    if (!account)
        throw StoreError(QStringLiteral("The client's credit account no longer exists."));
    account->amount += total;
    account->amountPaid += amountPaid;
    account->amountLeft += amountLeft;
    account->updatedAt = Clock::now();
    account->purchases.add(purchase);
    CreditRepository().update(*account);
    transaction.commit();
}

} // namespace kavorlent

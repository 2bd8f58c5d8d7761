/*
 * Stores accounts together with their links in one transaction and reads them by id.
 */
#include "creditrepository.h"

namespace kavorlent {

void CreditRepository::add(CreditCollection &account) const
{
    write([&] {
        collection().put(account);
        account.client.save();
    });
}

// Unlike add, this also saves `purchases`, so changed purchase links need this call.
void CreditRepository::update(CreditCollection &account) const
{
    write([&] {
        collection().put(account);
        account.client.save();
        account.purchases.save();
    });
}

std::optional<CreditCollection> CreditRepository::getById(qint64 id) const
{
    return collection().get(id);
}

} // namespace kavorlent

/*
 * Puts the shop's record in a write transaction and lists the stored ones with an unsorted query.
 */
#include "storeinforepository.h"

namespace kavorlent {

void StoreInfoRepository::add(StoreCollection &shop) const
{
    write([&] { collection().put(shop); });
}

QList<StoreCollection> StoreInfoRepository::getAll() const
{
    return Query<StoreCollection>(database()).findAll();
}

} // namespace kavorlent

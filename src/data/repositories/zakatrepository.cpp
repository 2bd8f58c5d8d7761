#include "zakatrepository.h"

#include <algorithm>

namespace kavorlent {

void ZakatRepository::add(ZakatCollection &batch) const
{
    write([&] { collection().put(batch); });
}

void ZakatRepository::update(ZakatCollection &batch) const
{
    write([&] { collection().put(batch); });
}

void ZakatRepository::remove(const ZakatCollection &batch) const
{
    write([&] { collection().remove(batch.id); });
}

QList<ZakatCollection> ZakatRepository::getBatchesOfProduct(qint64 productId) const
{
    QList<ZakatCollection> batches = ZakatQuery(database()).productIdEqualTo(productId).findAll();
    std::stable_sort(
        batches.begin(), batches.end(), [](const ZakatCollection &a, const ZakatCollection &b) {
            return a.dateAdded < b.dateAdded;
        });
    return batches;
}

} // namespace kavorlent

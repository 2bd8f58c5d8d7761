/*
 * Keeps stock batches, hands out those of one product in order of age, and works out the zakat due
 * on batches held for more than 365 days. Both calculations select in the store and then sort in
 * memory by date.
 */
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
    // Batches with the same date keep the store's order.
    std::stable_sort(
        batches.begin(), batches.end(), [](const ZakatCollection &a, const ZakatCollection &b) {
            return a.dateAdded < b.dateAdded;
        });
    return batches;
}

double ZakatRepository::computeZakatDue(double nissab) const
{
    const DateTime cutOff = Clock::now().addMicroseconds(-365 * microsecondsPerDay);
    QList<ZakatCollection> batches = ZakatQuery(database()).dateAddedLessThan(cutOff).findAll();
    // Oldest first, so the sum is the same whatever order the store hands them in.
    std::stable_sort(
        batches.begin(), batches.end(), [](const ZakatCollection &a, const ZakatCollection &b) {
            return a.dateAdded < b.dateAdded;
        });
    double base = 0.0;
    for (const ZakatCollection &batch : batches)
        base += batch.price * double(batch.quantity);
    // A value equal to the nissab is already due: 10 × 50 + 20 × 25 gives 1000, so a nissab of
    // 1000 yields 25 and one of 1001 yields 0.
    if (base < nissab)
        return 0.0;
    return base * 0.025;
}

} // namespace kavorlent

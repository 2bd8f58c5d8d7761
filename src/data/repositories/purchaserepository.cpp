/*
 * Stores sales with their links in one transaction and answers lookups by identifier and by
 * period. The period queries count back from the present moment in blocks of 24 hours, not in
 * calendar days.
 */
#include "purchaserepository.h"

namespace kavorlent {

void PurchaseRepository::add(PurchaseCollection &sale) const
{
    write([&] {
        collection().put(sale);
        sale.credit.save();
        sale.items.save();
    });
}

// Changes to the `credit` and `items` links are not saved here.
void PurchaseRepository::update(PurchaseCollection &sale) const
{
    write([&] { collection().put(sale); });
}

void PurchaseRepository::remove(const PurchaseCollection &sale) const
{
    write([&] { collection().remove(sale.id); });
}

std::optional<PurchaseCollection> PurchaseRepository::getByIdentifier(
    const QString &identifier) const
{
    return PurchaseQuery(database()).identifierEqualTo(identifier).findFirst();
}

QList<PurchaseCollection> PurchaseRepository::getAll() const
{
    return PurchaseQuery(database()).sortByCreatedAtDesc().findAll();
}

QList<PurchaseCollection> PurchaseRepository::getSince(int days) const
{
    const DateTime since = Clock::now().addMicroseconds(-qint64(days) * microsecondsPerDay);
    return PurchaseQuery(database()).createdAtGreaterThan(since).findAll();
}

QList<PurchaseCollection> PurchaseRepository::getPreviousPeriod(int days) const
{
    // Read once, so the window is exactly one period long. With days at 7 it runs from 14 to 7
    // days ago, next to the range getSince(7) covers from the same moment.
    const DateTime now = Clock::now();
    const qint64 period = qint64(days) * microsecondsPerDay;
    return PurchaseQuery(database())
        .createdAtBetween(now.addMicroseconds(-2 * period), now.addMicroseconds(-period))
        .findAll();
}

qint64 PurchaseRepository::count() const
{
    return collection().count();
}

} // namespace kavorlent

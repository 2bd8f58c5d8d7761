/*
 * Stores a line and its product link in one write transaction, so a failing link save also undoes
 * the record. Later saves and removals touch the record alone, and the recent list is queried
 * against the clock.
 */
#include "billingitemrepository.h"

namespace kavorlent {

void BillingItemRepository::add(BillingItemCollection &line) const
{
    write([&] {
        collection().put(line);
        line.product.save();
    });
}

void BillingItemRepository::addAll(QList<BillingItemCollection> &lines) const
{
    write([&] {
        collection().putAll(lines);
        // The puts come first because saving a record gives it the id its link is bound to.
        for (BillingItemCollection &line : lines)
            line.product.save();
    });
}

void BillingItemRepository::update(BillingItemCollection &line) const
{
    write([&] { collection().put(line); });
}

void BillingItemRepository::remove(const BillingItemCollection &line) const
{
    write([&] { collection().remove(line.id); });
}

QList<BillingItemCollection> BillingItemRepository::getRecent() const
{
    const DateTime since = Clock::now().addMicroseconds(-3 * microsecondsPerHour);
    return BillingItemQuery(database()).dateAddedGreaterThan(since).sortByDateAddedDesc().findAll();
}

} // namespace kavorlent

#pragma once

#include "repository.h"

namespace kavorlent {

// Sale, invoice and stock-intake lines.
class BillingItemRepository : public Repository<BillingItemCollection> {
public:
    using Repository::Repository;

    // Saves the line, then its `product` link.
    void add(BillingItemCollection &line) const;
    // Saves all lines in list order, then each line's `product` link in list order.
    void addAll(QList<BillingItemCollection> &lines) const;
    // Saves the line's fields again (a sale line's booked profit); its links stay.
    void update(BillingItemCollection &line) const;
    // Deletes the record with the line's id (nothing when absent).
    void remove(const BillingItemCollection &line) const;
    // The lines added less than 3 hours ago (a line exactly 3 hours old is out),
    // latest first.
    QList<BillingItemCollection> getRecent() const;
};

} // namespace kavorlent

#pragma once

#include "repository.h"

namespace kavorlent {

// Stock batches of products.
class ZakatRepository : public Repository<ZakatCollection> {
public:
    using Repository::Repository;

    void add(ZakatCollection &batch) const;
    void update(ZakatCollection &batch) const;
    // Deletes the record with the batch's id (nothing when absent).
    void remove(const ZakatCollection &batch) const;
    // The product's batches, earliest `dateAdded` first.
    QList<ZakatCollection> getBatchesOfProduct(qint64 productId) const;
    // 2.5 % of the value (price × quantity) of the batches added more than 365 days
    // before now, or 0.0 while that value is below the nissab.
    double computeZakatDue(double nissab) const;
};

} // namespace kavorlent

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
};

} // namespace kavorlent

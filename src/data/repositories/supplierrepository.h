#pragma once

#include "repository.h"

namespace kavorlent {

// Suppliers.
class SupplierRepository : public Repository<Supplier> {
public:
    using Repository::Repository;

    void add(Supplier &supplier) const;
    // Saves the supplier, then its `products` link.
    void saveWithLinks(Supplier &supplier) const;
    // Latest `createdAt` first. Each supplier's `products` link loads on first access.
    QList<Supplier> getAll() const;
    qint64 count() const;
};

} // namespace kavorlent

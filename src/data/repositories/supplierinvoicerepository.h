#pragma once

#include "repository.h"

namespace kavorlent {

// Supplier invoices (`RecepieCollection`).
class SupplierInvoiceRepository : public Repository<RecepieCollection> {
public:
    using Repository::Repository;

    // Saves the invoice, then its `products` link and its `supplier` link.
    void add(RecepieCollection &invoice) const;
    void update(RecepieCollection &invoice) const;
    // In ascending id.
    QList<RecepieCollection> getAll() const;
};

} // namespace kavorlent

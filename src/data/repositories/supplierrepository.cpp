/*
 * Saves suppliers with or without their product links and lists them through a sorted query.
 */
#include "supplierrepository.h"

namespace kavorlent {

void SupplierRepository::add(Supplier &supplier) const
{
    write([&] { collection().put(supplier); });
}

// The put comes first, so a new supplier has its id when its links are saved.
void SupplierRepository::saveWithLinks(Supplier &supplier) const
{
    write([&] {
        collection().put(supplier);
        supplier.products.save();
    });
}

QList<Supplier> SupplierRepository::getAll() const
{
    return SupplierQuery(database()).sortByCreatedAtDesc().findAll();
}

qint64 SupplierRepository::count() const
{
    return collection().count();
}

} // namespace kavorlent

/*
 * Stores an invoice and its links in one transaction, so a failure keeps none of them.
 */
#include "supplierinvoicerepository.h"

namespace kavorlent {

void SupplierInvoiceRepository::add(RecepieCollection &invoice) const
{
    write([&] {
        collection().put(invoice);
        invoice.products.save();
        invoice.supplier.save();
    });
}

// Only the invoice's own fields are saved; changed links stay unsaved.
void SupplierInvoiceRepository::update(RecepieCollection &invoice) const
{
    write([&] { collection().put(invoice); });
}

QList<RecepieCollection> SupplierInvoiceRepository::getAll() const
{
    return SupplierInvoiceQuery(database()).findAll();
}

} // namespace kavorlent

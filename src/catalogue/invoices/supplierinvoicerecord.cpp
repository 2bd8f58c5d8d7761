/*
 * Presents one shared invoice as plain texts and lists, following its links to the supplier and
 * the lines when a getter asks. A read that throws in supplier() or invoiceLines() is logged and
 * turned into an empty result, so the views keep working; supplierError and linesError give the
 * reason apart from the values.
 */
#include "supplierinvoicerecord.h"

#include "billingitemcollection.h"
#include "cataloguelog.h"
#include "storeerror.h"
#include "supplier.h"

#include <QDebug>

namespace kavorlent {

const ToMany<BillingItemCollection>::Members &invoiceLines(RecepieCollection &invoice)
{
    // Static because a reference is returned: after a failed read the caller still holds a list
    // that outlives this call.
    static const ToMany<BillingItemCollection>::Members none;
    try {
        return invoice.products.members();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the lines of an invoice:" << QString::fromUtf8(error.what());
        return none;
    }
}

SupplierInvoiceRecord::SupplierInvoiceRecord(
    std::shared_ptr<RecepieCollection> invoice, QObject *parent)
    : QObject(parent)
    , m_invoice(std::move(invoice))
{
    // The getters use the pointer unchecked, and Q_ASSERT tests it only in builds with assertions
    // on, so callers must not pass null.
    Q_ASSERT(m_invoice);
}

const Supplier *SupplierInvoiceRecord::supplier(QString *failure) const
{
    try {
        // A null result means either no linked supplier or a failed read; only the failed read
        // writes to `failure`.
        return m_invoice->supplier.value();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the supplier of an invoice:" << QString::fromUtf8(error.what());
        if (failure)
            *failure = QString::fromUtf8(error.what());
        return nullptr;
    }
}

QString SupplierInvoiceRecord::supplierError() const
{
    QString failure;
    // Called just for what it writes to `failure`; with no supplier linked the text stays empty.
    supplier(&failure);
    return failure;
}

QString SupplierInvoiceRecord::linesError() const
{
    // Once read, the lines stay with the record: this reads again only after a failure.
    return m_invoice->products.loadError();
}

QString SupplierInvoiceRecord::supplierFirstName() const
{
    const Supplier *linked = supplier();
    return linked ? linked->firstName : QString();
}

QString SupplierInvoiceRecord::supplierPhone() const
{
    const Supplier *linked = supplier();
    return linked ? linked->phonenumber : QString();
}

QVariantList SupplierInvoiceRecord::lines() const
{
    QVariantList list;
    for (const auto &line : invoiceLines(*m_invoice)) {
        // The quantity is converted to double, the number type of JavaScript.
        list.append(QVariantMap { { QStringLiteral("name"), line->name },
            { QStringLiteral("quantity"), double(line->quantity) } });
    }
    return list;
}

} // namespace kavorlent

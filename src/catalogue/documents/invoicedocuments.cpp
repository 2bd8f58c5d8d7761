/*
 * Builds a printable invoice document from a SupplierInvoiceRecord and the shop record held at
 * that moment. The content is copied and laid out during the call, so later changes to the invoice
 * need a new build.
 */
#include "invoicedocuments.h"

#include "cataloguelog.h"
#include "invoicedocument.h"
#include "pageformats.h"
#include "storeerror.h"
#include "storeinfoprovider.h"
#include "supplierinvoicerecord.h"

#include <QtDebug>

namespace kavorlent {

PrintableDocument *InvoiceDocuments::build(QObject *invoice, const QString &pageFormat) const
{
    // qobject_cast gives null both for a null argument and for an object of another class.
    const auto *record = qobject_cast<const SupplierInvoiceRecord *>(invoice);
    if (!record) {
        qCWarning(lcCatalogue) << "invoice document: no invoice given";
        return nullptr;
    }
    const std::optional<StoreCollection> &store = StoreInfoProvider::instance()->storeInfo();
    InvoiceDocumentContent content;
    try {
        content = invoiceDocumentContent(*record->invoice(), store ? &*store : nullptr);
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote() << "invoice document: cannot read the invoice's lines:"
                                         << QString::fromUtf8(error.what());
        return nullptr;
    }
    return new PrintableDocument(makeInvoiceDocument(content, namedPageFormat(pageFormat)),
        QStringLiteral("Invoice ") + content.invoiceId);
}

} // namespace kavorlent

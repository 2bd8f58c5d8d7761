#include "invoicedocuments.h"

#include "invoicedocument.h"
#include "pageformats.h"
#include "storeerror.h"
#include "storeinfoprovider.h"
#include "supplierinvoicerecord.h"

#include <QtDebug>

namespace kavorlent {

PrintableDocument *InvoiceDocuments::build(QObject *invoice, const QString &pageFormat) const
{
    const auto *record = qobject_cast<const SupplierInvoiceRecord *>(invoice);
    if (!record) {
        qWarning() << "invoice document: no invoice given";
        return nullptr;
    }
    const std::optional<StoreCollection> &store = StoreInfoProvider::instance()->storeInfo();
    InvoiceDocumentContent content;
    try {
        content = invoiceDocumentContent(*record->invoice(), store ? &*store : nullptr);
    } catch (const StoreError &error) {
        qWarning().noquote() << "invoice document: cannot read the invoice's lines:"
                             << error.message();
        return nullptr;
    }
    return new PrintableDocument(makeInvoiceDocument(content, namedPageFormat(pageFormat)),
        QStringLiteral("Invoice ") + content.invoiceId);
}

} // namespace kavorlent

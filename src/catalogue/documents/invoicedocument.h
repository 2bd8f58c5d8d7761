#pragma once

#include "pageddocument.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace kavorlent {

struct RecepieCollection;
struct StoreCollection;

// One row of the supplier-invoice document.
struct InvoiceDocumentLine {
    QString barCode;
    QString name;
    double price = 0;
    qint64 quantity = 0;
};

// Everything the supplier-invoice document prints.
struct InvoiceDocumentContent {
    QString invoiceId;
    QList<InvoiceDocumentLine> lines;
    // Empty: the page starts with the "INVOICE" banner.
    QString storeName;
    // The day the document is built (not the invoice's).
    QDate date;
    // The three footer lines.
    QString credit;
};

// A4 portrait with 2 cm margins.
QPageLayout defaultInvoiceLayout();

// The footer's three lines crediting the maker of the program.
QString invoiceCreditText();

// The document's content from an invoice (its lines are read from the store when not
// loaded yet) and the shop's record, if any, dated today.
InvoiceDocumentContent invoiceDocumentContent(
    const RecepieCollection &invoice, const StoreCollection *store);

// Laid out on the page format chosen in the preview, A4 portrait with 2 cm margins
// unless told otherwise. A table longer than the page goes on over further pages, its
// header row repeated on each.
std::shared_ptr<const PagedDocument> makeInvoiceDocument(
    const InvoiceDocumentContent &content, const QPageLayout &layout = defaultInvoiceLayout());

QByteArray buildInvoicePdf(const InvoiceDocumentContent &content);
QByteArray buildInvoicePdf(const RecepieCollection &invoice, const StoreCollection *store);

} // namespace kavorlent

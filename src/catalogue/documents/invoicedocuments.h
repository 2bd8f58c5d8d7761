#pragma once

#include "printabledocument.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The supplier-invoice document for the views: the print preview asks it for the
// document each time it needs one.
class InvoiceDocuments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The document of a SupplierInvoiceRecord as the invoice is now, headed by the shop
    // record StoreInfoProvider holds at this moment, laid out on the named page format
    // ("A4" or "Letter"). Null, with the reason on the debug console, when the invoice's
    // lines cannot be read.
    Q_INVOKABLE kavorlent::PrintableDocument *build(
        QObject *invoice, const QString &pageFormat = QStringLiteral("A4")) const;
};

} // namespace kavorlent

#pragma once

#include "printabledocument.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The barcode label for the views: its text and the label document to print.
class BarcodeLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The label text as the label prints it (a long name cut to fit).
    Q_INVOKABLE QString labelText(const QString &name, double priceSelling) const;

    // The 40 x 20 mm label; null (with the reason on the debug console) when Code 128
    // cannot encode barCode.
    Q_INVOKABLE kavorlent::PrintableDocument *labelDocument(
        const QString &barCode, const QString &name, double priceSelling) const;
};

} // namespace kavorlent

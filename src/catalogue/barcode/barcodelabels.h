#pragma once

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The barcode label for the views: its text, whether a code can be printed, and
// printing it.
class BarcodeLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString labelText(const QString &name, double priceSelling) const;
    Q_INVOKABLE bool canEncode(const QString &barCode) const;

    // Builds the 40 x 20 mm label and hands it to the print dialog, proposing A4 with
    // 2 cm margins; the label keeps its size on any paper. Returns at once; a fault
    // goes to the debug console only.
    Q_INVOKABLE void printBarcodeLabel(
        const QString &barCode, const QString &name, double priceSelling);
};

} // namespace kavorlent

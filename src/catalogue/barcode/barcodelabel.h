#pragma once

#include "pageddocument.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kavorlent {

// What a product's sticker label shows.
struct BarcodeLabel {
    QString barCode;
    QString name;
    double priceSelling = 0;
};

// The text under the barcode, on screen and on paper: "Milk 1L || prix: 150.0DA".
QString barcodeLabelText(const QString &name, double priceSelling);

// The one-page 40 x 20 mm label: the Code 128 bars with their text, and the label text
// under them. nullptr when Code 128 cannot encode the label's code.
std::shared_ptr<const PagedDocument> makeBarcodeLabelDocument(const BarcodeLabel &label);

// The label's PDF bytes; empty when Code 128 cannot encode its code.
QByteArray buildBarcodeLabelPdf(const BarcodeLabel &label);

namespace barcodelabel {
// Sizes in points (72 to the inch).
constexpr qreal pageWidth = 113.38582677165356; // 40 mm
constexpr qreal pageHeight = 56.69291338582678; // 20 mm
constexpr qreal barcodeHeight = 34.01574803149607; // 12 mm, bars and their text
constexpr qreal textSize = 8.220472440944883; // 2.9 mm
} // namespace barcodelabel

} // namespace kavorlent

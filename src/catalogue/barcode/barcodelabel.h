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

// The label text in full: "Milk 1L || prix: 150.0DA".
QString barcodeLabelText(const QString &name, double priceSelling);

// The label text as the label prints it, shown alike on screen: what fits on the label
// (a name too long for it is cut, "…" where the cut is, the price always whole). It
// reads left to right; a name with right-to-left letters is isolated in its own
// direction (Unicode isolates), so that any view orders its words as the paper does.
QString fittedBarcodeLabelText(const BarcodeLabel &label);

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
// Blank kept inside every edge of the label: 1 mm.
constexpr qreal edge = 72 / 25.4;
// Printers of sticker labels mostly print 203 dots to the inch: bars a whole number of
// their dots wide keep their proportions on paper.
constexpr qreal labelPrinterDot = 72.0 / 203;
} // namespace barcodelabel

} // namespace kavorlent

#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace kavorlent::test {

// Reads PDF bytes back with poppler-utils and zbar-tools, as a person checking the
// paper would: its text, its pages and the barcodes on them.

// The text of every page (pdftotext -layout), pages separated by "\f"; shaped Arabic
// (presentation forms) folded back to its letters unless asked to keep the shapes.
enum class ArabicShapes { Fold, Keep };
QString pdfText(const QByteArray &pdf, ArabicShapes shapes = ArabicShapes::Fold);

// The words of the first page with their box in points, as pdftotext -bbox finds them
// (Arabic folded back to its letters; it gives an Arabic word letter by letter).
struct PdfWord {
    QString text;
    qreal left = 0;
    qreal right = 0;
    qreal bottom = 0;
};
QList<PdfWord> pdfWords(const QByteArray &pdf);

// The first page's lines top to bottom, each its words left to right as printed; the
// letters of a right-to-left word are joined back into it, spelled in reading order.
QList<QStringList> pdfLines(const QByteArray &pdf);

// Each page's size in points as shown, its rotation applied (pdfinfo).
QList<QSizeF> pdfPageSizes(const QByteArray &pdf);

// What zbarimg decodes from each page rendered at dpi (pdftoppm).
QStringList decodeBarcodes(const QByteArray &pdf, int dpi = 600);

} // namespace kavorlent::test

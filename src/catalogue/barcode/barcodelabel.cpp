#include "barcodelabel.h"

#include "code128.h"
#include "documenttext.h"
#include "numbertext.h"

#include <QPainter>
#include <QtMath>

namespace kavorlent {

using namespace barcodelabel;

QString barcodeLabelText(const QString &name, double priceSelling)
{
    return name + QStringLiteral(" || prix: ") + moneyText(priceSelling) + QStringLiteral("DA");
}

namespace {

// The text under the bars, small enough to leave most of the 12 mm to the bars.
constexpr qreal codeTextSize = 6;
// Wider modules than this make short codes look odd; 0.5 mm.
constexpr qreal widestModule = 72 * 0.05 / 2.54;
constexpr qreal textWidth = pageWidth - 2 * edge;

const QChar leftToRightIsolate(0x2066);
const QChar rightToLeftIsolate(0x2067);
const QChar popDirectionalIsolate(0x2069);

bool hasRightToLeftLetters(const QString &text)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The label reads left to right whatever the program's language; a name holding
// right-to-left letters is isolated in the direction of its first letter, so its words
// keep their order among themselves and never trade places with " || prix: ".
QString labelTextOf(const QString &name, double priceSelling)
{
    if (!hasRightToLeftLetters(name))
        return barcodeLabelText(name, priceSelling);
    const QChar isolate = name.isRightToLeft() ? rightToLeftIsolate : leftToRightIsolate;
    return barcodeLabelText(isolate + name + popDirectionalIsolate, priceSelling);
}

TextBlock labelTextBlock(const QString &text)
{
    return TextBlock(text, TextStyle { textSize }, textWidth, Qt::AlignHCenter);
}

// The lines of label text that the room under the bars holds.
int labelTextLines()
{
    const qreal room = pageHeight - barcodeHeight - 2 * edge;
    const qreal lineHeight = TextBlock(QStringLiteral("X"), TextStyle { textSize }).height();
    return qMax(1, int(room / lineHeight));
}

// Width of one module: as wide as the page allows with the quiet zones, at most
// widestModule, and a whole number of label-printer dots where at least one fits.
qreal moduleWidth(const Code128 &code)
{
    // Half a module to spare, so that rounding on paper never eats into a quiet zone.
    const qreal modules = code.moduleCount() + 2 * Code128::quietZone + 1;
    const qreal module = qMin(widestModule, pageWidth / modules);
    if (module < labelPrinterDot)
        return module;
    return qFloor(module / labelPrinterDot) * labelPrinterDot;
}

} // namespace

QString fittedBarcodeLabelText(const BarcodeLabel &label)
{
    const int lines = labelTextLines();
    QString text = labelTextOf(label.name, label.priceSelling);
    for (qsizetype kept = label.name.size() - 1;
         labelTextBlock(text).lineCount() > lines && kept >= 0; --kept) {
        const QString name = label.name.left(kept).trimmed() + QChar(0x2026);
        text = labelTextOf(name, label.priceSelling);
    }
    return text;
}

std::shared_ptr<const PagedDocument> makeBarcodeLabelDocument(const BarcodeLabel &label)
{
    const Code128 code = Code128::encode(label.barCode);
    if (!code.isValid())
        return nullptr;

    const QPageLayout layout(QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    auto document = std::make_shared<DrawnDocument>(layout);

    const TextBlock codeText(
        label.barCode, TextStyle { codeTextSize }, textWidth, Qt::AlignHCenter, 1);
    const TextBlock labelText = labelTextBlock(fittedBarcodeLabelText(label));

    // One column of the barcode and the label text, centred both ways.
    const qreal top = qMax(edge, (pageHeight - barcodeHeight - labelText.height()) / 2);
    const qreal module = moduleWidth(code);
    const qreal barsWidth = code.moduleCount() * module;
    // The bars start on a printer dot when their modules are whole dots.
    qreal left = (pageWidth - barsWidth) / 2;
    if (module >= labelPrinterDot)
        left = qRound(left / labelPrinterDot) * labelPrinterDot;
    const QRectF bars(left, top, barsWidth, barcodeHeight - codeText.height());

    document->add([code, bars](QPainter &painter) {
        painter.setBrush(Qt::black);
        code.paintBars(painter, bars);
    });
    document->add([codeText, bars](
                      QPainter &painter) { codeText.draw(painter, QPointF(edge, bars.bottom())); });
    document->add([labelText, top](QPainter &painter) {
        labelText.draw(painter, QPointF(edge, top + barcodeHeight));
    });
    return document;
}

QByteArray buildBarcodeLabelPdf(const BarcodeLabel &label)
{
    const auto document = makeBarcodeLabelDocument(label);
    return document ? renderPdf(*document, label.name) : QByteArray();
}

} // namespace kavorlent

#include "barcodelabel.h"

#include "code128.h"
#include "documenttext.h"
#include "numbertext.h"

#include <QPainter>

namespace kavorlent {

using namespace barcodelabel;

QString barcodeLabelText(const QString &name, double priceSelling)
{
    return name + QStringLiteral(" || prix: ") + plainNumberText(priceSelling)
        + QStringLiteral("DA");
}

namespace {

// The text under the bars, small enough to leave most of the 12 mm to the bars.
constexpr qreal codeTextSize = 6;
// Blank kept along the page's edges.
constexpr qreal edge = 1;
// Wider modules than this make short codes look odd; 0.5 mm.
constexpr qreal widestModule = 72 * 0.05 / 2.54;

// The label text in as many lines as the room below the barcode holds; a name too long
// for them is shortened ("…") so that the price always shows whole.
TextBlock layOutLabelText(const BarcodeLabel &label, qreal room)
{
    const TextStyle style { textSize };
    const qreal width = pageWidth - 2 * edge;
    const qreal lineHeight = TextBlock(QStringLiteral("X"), style).height();
    const int lines = qMax(1, int(room / lineHeight));
    TextBlock text(
        barcodeLabelText(label.name, label.priceSelling), style, width, Qt::AlignHCenter);
    for (qsizetype kept = label.name.size() - 1; text.lineCount() > lines && kept >= 0; --kept) {
        const QString name = label.name.left(kept).trimmed() + QChar(0x2026);
        text
            = TextBlock(barcodeLabelText(name, label.priceSelling), style, width, Qt::AlignHCenter);
    }
    return text;
}

} // namespace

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
        label.barCode, TextStyle { codeTextSize }, pageWidth, Qt::AlignHCenter, 1);
    const TextBlock labelText = layOutLabelText(label, pageHeight - barcodeHeight - 2 * edge);

    // One column of the barcode and the label text, centred both ways.
    const qreal top = qMax(edge, (pageHeight - barcodeHeight - labelText.height()) / 2);
    const qreal module
        = qMin(widestModule, pageWidth / (code.moduleCount() + 2 * Code128::quietZone));
    const qreal barsWidth = code.moduleCount() * module;
    const QRectF bars(
        (pageWidth - barsWidth) / 2, top, barsWidth, barcodeHeight - codeText.height());

    document->add([code, bars](QPainter &painter) {
        painter.setBrush(Qt::black);
        code.paintBars(painter, bars);
    });
    document->add(
        [codeText, bars](QPainter &painter) { codeText.draw(painter, QPointF(0, bars.bottom())); });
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

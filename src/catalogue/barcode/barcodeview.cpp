/*
 * Paints the current text as a barcode, or a placeholder when it has no valid symbol. setText
 * encodes once and keeps the result, so paint only scales stored bars. The setters change their
 * state before they emit and then request a repaint; an equal value causes neither signal nor
 * repaint.
 */
#include "barcodeview.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kavorlent {

BarcodeView::BarcodeView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    m_code = Code128::encode(QString());
}

void BarcodeView::setText(const QString &text)
{
    if (text == m_code.text())
        return;
    // isEncodable reads m_code too and shares textChanged, so the new symbol must be in place
    // before the signal.
    m_code = Code128::encode(text);
    emit textChanged();
    update();
}

void BarcodeView::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit fontChanged();
    update();
}

void BarcodeView::setPlaceholderText(const QString &text)
{
    if (text == m_placeholderText)
        return;
    m_placeholderText = text;
    emit placeholderTextChanged();
    update();
}

void BarcodeView::setPlaceholderColor(const QColor &color)
{
    if (color == m_placeholderColor)
        return;
    m_placeholderColor = color;
    emit placeholderColorChanged();
    update();
}

void BarcodeView::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    painter->setFont(m_font);
    if (!isEncodable()) {
        painter->setPen(m_placeholderColor);
        painter->drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_placeholderText);
        return;
    }

    const QFontMetricsF metrics(m_font);
    const qreal textHeight = metrics.height();
    const qreal modules = m_code.moduleCount() + 2 * Code128::quietZone;
    // Whole pixels per module keep every bar edge sharp for a scanner pointed at the screen.
    qreal module = width() / modules;
    // A 101-module symbol takes 121 with its quiet zones: 300 pixels give 2.48, cut to 2, and 600
    // pixels stop at 4. Below one pixel per module the fraction stays, since rounding down would
    // give 0.
    if (module >= 1)
        module = qMin(qFloor(module), 4);
    const qreal symbolWidth = modules * module;
    const QRectF ground((width() - symbolWidth) / 2, 0, symbolWidth, height());
    painter->fillRect(ground, Qt::white);

    const qreal quiet = Code128::quietZone * module;
    // Rounding puts the first bar on a whole pixel when centring leaves a half. At height 100,
    // text height 16 and module 2, the bars run from 2 to 82 and the text gets the last 18.
    const QRectF bars(qRound(ground.left() + quiet), module, m_code.moduleCount() * module,
        qMax(0.0, height() - textHeight - 2 * module));
    painter->setBrush(Qt::black);
    m_code.paintBars(*painter, bars);

    painter->setPen(Qt::black);
    // The encoded text reads left to right, as on the label, whatever the program's language
    // (Code 128 holds no right-to-left letters: "A-12." must not show as ".A-12").
    painter->drawText(QRectF(ground.left(), bars.bottom(), ground.width(), textHeight + module),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextForceLeftToRight,
        metrics.elidedText(m_code.text(), Qt::ElideRight, ground.width()));
}

} // namespace kavorlent

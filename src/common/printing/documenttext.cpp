#include "documenttext.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace kavorlent {

namespace {

// Texts are laid out on a fine 1200-dpi device, so that metrics rounded to its pixels
// stay exact to a small fraction of a point, then scaled to points.
constexpr qreal layoutDpi = 1200;
constexpr qreal pointsPerPixel = 72 / layoutDpi;

const QPaintDevice *layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(layoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

QFont documentFont(const TextStyle &style)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    // Unhinted metrics scale exactly, so every device gets the same line breaks.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextBlock::TextBlock(
    const QString &text, const TextStyle &style, qreal width, Qt::Alignment alignment, int maxLines)
    : m_color(style.color)
{
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = documentFont(style);
    m_layout = std::make_shared<QTextLayout>(lines, font, layoutDevice());
    QTextOption option(alignment | Qt::AlignAbsolute);
    // A new QTextOption takes the program's layout direction (right to left in Arabic);
    // the documents are laid out left to right whatever the language, and each text
    // reads in the direction of its own first letter.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    layOut(width);

    if (maxLines > 0 && lineCount() > maxLines) {
        const QTextLine last = m_layout->lineAt(maxLines - 1);
        const QString rest
            = lines.mid(last.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
        const QFontMetricsF metrics(font, layoutDevice());
        const qreal room = width > 0 ? width / pointsPerPixel : last.width();
        const QString shown
            = lines.left(last.textStart()) + metrics.elidedText(rest, Qt::ElideRight, room);
        m_layout = std::make_shared<QTextLayout>(shown, font, layoutDevice());
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
        layOut(width);
    }
}

void TextBlock::layOut(qreal width)
{
    // Without a width, a first pass finds the longest line; the lines are then laid
    // out again at that width so that the alignment applies among them.
    for (int pass = 0; pass < 2; ++pass) {
        const qreal lineWidth
            = width > 0 ? width / pointsPerPixel : (pass == 0 ? 1e7 : m_width / pointsPerPixel);
        qreal y = 0;
        qreal widest = 0;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid();
             line = m_layout->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = qMax(widest, line.naturalTextWidth());
        }
        m_layout->endLayout();
        m_height = y * pointsPerPixel;
        m_width = width > 0 ? width : widest * pointsPerPixel;
        if (width > 0)
            break;
    }
}

int TextBlock::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 0;
}

void TextBlock::draw(QPainter &painter, const QPointF &topLeft) const
{
    if (!m_layout)
        return;
    painter.save();
    painter.setPen(m_color);
    painter.translate(topLeft);
    painter.scale(pointsPerPixel, pointsPerPixel);
    m_layout->draw(&painter, QPointF());
    painter.restore();
}

} // namespace kavorlent

#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace kavorlent {

// How a document text looks: size in points, weight, colour.
struct TextStyle {
    qreal size = 12;
    bool bold = false;
    QColor color = Qt::black;
};

// The documents' font: Helvetica, the standard font of PDF (fontconfig gives Nimbus
// Sans); Arabic and other scripts Helvetica lacks fall back to a font that draws and
// shapes them. Sized in points.
QFont documentFont(const TextStyle &style);

// A text laid out once, in points, and drawn alike on every device (PDF, printer,
// preview): line breaks never differ between the preview and the paper.
class TextBlock {
public:
    TextBlock() = default;
    // The text reads in the direction of its first letter (a right-to-left name from the
    // right, any other from the left), whatever the program's language.
    // width > 0 wraps the text at that width (between words where possible) and aligns
    // each line inside it; otherwise each "\n"-separated line stays whole and the block
    // is as wide as its longest line. maxLines > 0 keeps that many lines, the last one
    // elided.
    TextBlock(const QString &text, const TextStyle &style, qreal width = 0,
        Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0);

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    QSizeF size() const { return { m_width, m_height }; }
    int lineCount() const;

    void draw(QPainter &painter, const QPointF &topLeft) const;

private:
    void layOut(qreal width);

    std::shared_ptr<QTextLayout> m_layout;
    QColor m_color;
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace kavorlent

#pragma once

#include <QList>
#include <QString>

class QPainter;
class QRectF;

namespace kavorlent {

// The bars of one Code 128 symbol, encoded by libzint, measured in modules (the width
// of the narrowest bar). A text Code 128 cannot carry (empty, too long, characters
// outside Latin-1) gives an invalid symbol with libzint's reason.
class Code128 {
public:
    struct Bar {
        qreal start; // from the left end of the symbol, in modules
        qreal width; // in modules
    };

    static Code128 encode(const QString &text);

    bool isValid() const { return m_modules > 0; }
    QString text() const { return m_text; }
    QString error() const { return m_error; }
    // Width of the whole symbol in modules, without quiet zones.
    qreal moduleCount() const { return m_modules; }
    const QList<Bar> &bars() const { return m_bars; }

    // Fills the bars in the painter's brush colour, stretched to fill rect.
    void paintBars(QPainter &painter, const QRectF &rect) const;

    // Modules of blank space wanted on each side for a scanner to find the symbol.
    static constexpr qreal quietZone = 10;

private:
    QString m_text;
    QString m_error;
    qreal m_modules = 0;
    QList<Bar> m_bars;
};

} // namespace kavorlent

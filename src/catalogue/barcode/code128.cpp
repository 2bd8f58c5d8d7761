/*
 * Encodes text with libzint and keeps the bars as plain numbers, so nothing of the libzint symbol
 * outlives encode. The module count is set only at the end of a successful encode; each earlier
 * return leaves it 0 with m_error set, which isValid reports as false. paintBars scales the
 * modules to the rectangle it is given.
 */
#include "code128.h"

#include <QPainter>
#include <QRectF>

#include <zint.h>

#include <memory>

namespace kavorlent {

Code128 Code128::encode(const QString &text)
{
    Code128 code;
    code.m_text = text;
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(
        ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        code.m_error = QStringLiteral("out of memory");
        return code;
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the text under the bars is drawn by the callers, in their font
    symbol->scale = 1;
    const QByteArray utf8 = text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(symbol.get(),
        reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    // Results below ZINT_ERROR are warnings and still come with a symbol, so they pass.
    if (result >= ZINT_ERROR || !symbol->vector) {
        code.m_error = QString::fromUtf8(symbol->errtxt);
        return code;
    }

    // Vector units are a fixed multiple of the module width: the narrowest bar gives it.
    qreal left = 0, right = 0, narrowest = 0;
    bool first = true;
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next) {
        if (first) {
            left = rect->x;
            right = rect->x + rect->width;
            narrowest = rect->width;
            first = false;
        } else {
            left = qMin<qreal>(left, rect->x);
            right = qMax<qreal>(right, rect->x + rect->width);
            narrowest = qMin<qreal>(narrowest, rect->width);
        }
    }
    if (first || narrowest <= 0) {
        code.m_error = QStringLiteral("no bars");
        return code;
    }
    // With bars at x 10 (width 4) and x 16 (width 2), left is 10 and narrowest 2: they become
    // start 0, width 2 and start 3, width 1.
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        code.m_bars.append(Bar { (rect->x - left) / narrowest, rect->width / narrowest });
    code.m_modules = (right - left) / narrowest;
    return code;
}

void Code128::paintBars(QPainter &painter, const QRectF &rect) const
{
    if (!isValid())
        return;
    const qreal module = rect.width() / m_modules;
    painter.save();
    // An outline would widen the bars and narrow the gaps between them.
    painter.setPen(Qt::NoPen);
    for (const Bar &bar : m_bars)
        painter.drawRect(QRectF(
            rect.left() + bar.start * module, rect.top(), bar.width * module, rect.height()));
    painter.restore();
}

} // namespace kavorlent

/*
 * Paints a white sheet, then has the document draw the chosen page over it, scaled to the item's
 * width; a new document or index schedules a repaint.
 */
#include "documentpageview.h"

#include "pageddocument.h"
#include "printabledocument.h"

#include <QPainter>

namespace kavorlent {

DocumentPageView::DocumentPageView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DocumentPageView::setDocument(PrintableDocument *document)
{
    if (m_document == document)
        return;
    m_document = document;
    emit documentChanged();
    update();
}

void DocumentPageView::setPageIndex(int index)
{
    if (m_pageIndex == index)
        return;
    m_pageIndex = index;
    emit pageIndexChanged();
    update();
}

void DocumentPageView::paint(QPainter *painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), Qt::white);
    if (!m_document)
        return;
    const QSizeF page = m_document->pageSize();
    // An empty size would make the zoom below divide by zero.
    if (page.isEmpty())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The item's pixels are the view's own: the page is scaled to fit the width.
    const qreal zoom = width() / page.width();
    // Both axes share the factor, keeping proportions: a page 600 wide in an item 300 wide gives
    // 0.5.
    painter->scale(zoom, zoom);
    m_document->document()->paintPage(*painter, m_pageIndex);
}

} // namespace kavorlent

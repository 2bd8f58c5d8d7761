/*
 * Turns a paged document into PDF bytes, a picture or a print job, and stores the drawing steps
 * that make up a drawn document's pages. Steps are kept rather than run, so the same page can be
 * replayed on one painter after another. The PDF and print paths drop the margins from the layout,
 * then share one loop that scales each page from device resolution to points. The picture path
 * sets its own scale and paints a single page directly.
 */
#include "pageddocument.h"

#include "printqueueanswer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kavorlent {

QSizeF PagedDocument::pageSizePoints() const
{
    return pageLayout().fullRect(QPageLayout::Point).size();
}

DrawnDocument::DrawnDocument(const QPageLayout &layout)
    : m_layout(layout)
{
}

void DrawnDocument::addPage()
{
    m_pages.emplace_back();
}

void DrawnDocument::add(Step step)
{
    if (m_pages.empty())
        addPage();
    m_pages.back().push_back(std::move(step));
}

void DrawnDocument::addToPage(int index, Step step)
{
    // Unlike add(), an index outside the existing pages makes no page: the step is dropped.
    if (index >= 0 && index < pageCount())
        m_pages[size_t(index)].push_back(std::move(step));
}

void DrawnDocument::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    for (const Step &step : m_pages[size_t(index)]) {
        // Each step gets its own save and restore, so a pen, clip or transform it sets does not
        // leak into the next.
        painter.save();
        step(painter);
        painter.restore();
    }
}

void paintDocumentPage(const PagedDocument &document, QPainter &painter, int index)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // On a 1200-dpi device the factor is 1200 / 72, about 16.67 device pixels to the point.
    painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
    document.paintPage(painter, index);
    painter.restore();
}

namespace {

// The document's page with the origin at the paper's corner: the margins stay the
// builder's business.
QPageLayout fullPageLayout(const PagedDocument &document)
{
    QPageLayout layout = document.pageLayout();
    // The minimum goes first, because QPageLayout does not accept margins below it.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

bool paintAllPages(const PagedDocument &document, QPagedPaintDevice &device, QPainter &painter)
{
    for (int i = 0; i < document.pageCount(); ++i) {
        // The device already has its first page when the painter begins; calling newPage() for
        // page 0 would put a blank one in front.
        if (i > 0 && !device.newPage())
            return false;
        paintDocumentPage(document, painter, i);
    }
    return true;
}

} // namespace

QByteArray renderPdf(const PagedDocument &document, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kavorlent"));
        writer.setPageLayout(fullPageLayout(document));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const bool painted = paintAllPages(document, writer, painter);
        // end() is tested first so that it runs even when a page failed.
        if (!painter.end() || !painted)
            return {};
    }
    return bytes;
}

QImage renderPageImage(const PagedDocument &document, int index, qreal pixelsPerPoint)
{
    const QSizeF points = document.pageSizePoints();
    // Rounding up keeps a partly covered last pixel: 595 points at 1.5 give 892.5, so 893 pixels.
    // The minimum of 1 avoids a null image at tiny zooms.
    QImage image(qMax(1, qCeil(points.width() * pixelsPerPoint)),
        qMax(1, qCeil(points.height() * pixelsPerPoint)), QImage::Format_ARGB32_Premultiplied);
    // A 72-dpi picture: one pixel is one point before the zoom.
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    document.paintPage(painter, index);
    return image;
}

bool printDocument(const PagedDocument &document, QPrinter &printer, QString *failure)
{
    const auto fail = [failure](const QString &reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    printer.setFullPage(true);
    if (!printer.setPageLayout(fullPageLayout(document)))
        return fail(QStringLiteral("the printer does not take this page size"));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(QStringLiteral("the printer could not be opened"));
    const bool painted = paintAllPages(document, printer, painter);
    // The job is handed to the queue when the painter ends.
    if (!painter.end() || !painted || printer.printerState() == QPrinter::Error)
        return fail(QStringLiteral("the printer failed"));
    // Output to a file never reaches the queue, so asking then could return the answer to some
    // earlier request.
    const bool toQueue
        = printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    const QString refusal = toQueue ? printQueueRefusal() : QString();
    if (!refusal.isEmpty())
        return fail(refusal);
    return true;
}

} // namespace kavorlent

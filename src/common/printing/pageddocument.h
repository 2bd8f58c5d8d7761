#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace kavorlent {

// A document laid out in PDF points (72 to the inch). The PDF writer, the printer and
// the print preview all paint the very same pages through paintPage.
class PagedDocument {
public:
    virtual ~PagedDocument() = default;

    // Page size and orientation of every page; its margins only describe the layout.
    virtual QPageLayout pageLayout() const = 0;
    virtual int pageCount() const = 0;
    // Paints one page: one painter unit is one point, the origin is the page's
    // top-left corner (not the margins').
    virtual void paintPage(QPainter &painter, int index) const = 0;

    // The full page in points.
    QSizeF pageSizePoints() const;
};

// A document whose pages are lists of drawing steps, filled by a document builder.
class DrawnDocument final : public PagedDocument {
public:
    using Step = std::function<void(QPainter &)>;

    explicit DrawnDocument(const QPageLayout &layout);

    // Starts a new page; later steps go onto it.
    void addPage();
    // Adds a drawing step to the last page (a first page is made when there is none).
    void add(Step step);
    // Adds a drawing step to an existing page (for what is known only once every page is
    // laid out, as the page count).
    void addToPage(int index, Step step);

    QPageLayout pageLayout() const override { return m_layout; }
    int pageCount() const override { return int(m_pages.size()); }
    void paintPage(QPainter &painter, int index) const override;

private:
    QPageLayout m_layout;
    std::vector<std::vector<Step>> m_pages;
};

// The document as PDF bytes; empty when it could not be written.
QByteArray renderPdf(const PagedDocument &document, const QString &title);

// One page as a picture with pixelsPerPoint pixels to the point, on white.
QImage renderPageImage(const PagedDocument &document, int index, qreal pixelsPerPoint);

// Prints every page at the document's own page size on a printer whose print dialog
// (if any) has answered. False, with the reason in *failure when given, when the
// printer could not be opened, failed, or its queue refused the job.
bool printDocument(const PagedDocument &document, QPrinter &printer, QString *failure = nullptr);

// Paints one page on any painter whose device has the page's full size: scales the
// device's own resolution to points first.
void paintDocumentPage(const PagedDocument &document, QPainter &painter, int index);

} // namespace kavorlent

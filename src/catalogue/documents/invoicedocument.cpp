/*
 * Turns an invoice into a paged document or a PDF. invoiceDocumentContent copies the records into
 * plain values, makeInvoiceDocument lays these out from top to bottom through a PageFlow, which
 * tracks the next free y, and buildInvoicePdf renders the result. Layout happens once, while the
 * recorded drawing steps run later with a painter, so they capture copies of their texts and
 * positions. Blocks must be added in printing order, and page numbers last, when the page count is
 * final.
 */
#include "invoicedocument.h"

#include "documenttext.h"
#include "money.h"
#include "numbertext.h"
#include "pageformats.h"
#include "records.h"

#include <QLocale>
#include <QPainter>

#include <array>

namespace kavorlent {

namespace {

const QColor bannerBlue(33, 150, 243);
const QColor headerGrey(224, 224, 224);
constexpr qreal cellPadding = 5;
constexpr qreal cellTextSize = 10;

struct Column {
    const char *title;
    qreal share; // of the content width
    Qt::Alignment alignment;
};

// The shares add up to 1, so the table fills the content width: 500 points give 110, 170, 80, 50
// and 90. The order must match the texts that addTable puts in each row.
const std::array<Column, 5> columns { {
    { "CodeBar", 0.22, Qt::AlignHCenter },
    { "Nom Produit", 0.34, Qt::AlignLeft },
    { "Prix", 0.16, Qt::AlignRight },
    { "Qty", 0.10, Qt::AlignHCenter },
    { "Total", 0.18, Qt::AlignRight },
} };

QString money(double amount)
{
    // QString::number ignores the locale and groups no digits: 1234.5 gives "$1234.50".
    return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

// Places blocks top to bottom inside the page's margins, starting new pages as needed.
// A continued page starts with its running head, so a loose sheet still says which
// invoice it belongs to.
class PageFlow {
public:
    PageFlow(DrawnDocument &document, const QRectF &area, const TextBlock &runningHead)
        : m_document(document)
        , m_area(area)
        , m_y(area.top())
        , m_runningHead(runningHead)
    {
        m_document.addPage();
    }

    const QRectF &area() const { return m_area; }
    qreal y() const { return m_y; }
    // The 0.01 absorbs rounding in the summed heights, so a block that ends exactly at the bottom
    // is not pushed to the next page.
    bool fits(qreal height) const { return m_y + height <= m_area.bottom() + 0.01; }
    bool atPageTop() const { return m_y <= m_pageTop; }

    void newPage()
    {
        m_document.addPage();
        const QPointF at(m_area.left(), m_area.top());
        m_document.add([head = m_runningHead, at](QPainter &painter) { head.draw(painter, at); });
        // From here on the top of the page lies under the running head, so atPageTop is true for a
        // page with nothing but its head.
        m_pageTop = m_area.top() + m_runningHead.height() + runningHeadGap;
        m_y = m_pageTop;
    }
    // A block that does not fit below starts a new page (unless it already would).
    void makeRoom(qreal height)
    {
        // A block taller than a whole page stays at the top and runs over, since another new page
        // would give it no more room.
        if (!fits(height) && !atPageTop())
            newPage();
    }
    // A gap that reaches the page's end ends the page.
    void skip(qreal gap)
    {
        // The rest of the gap is not carried over: with the bottom at 785, y at 770 and a gap of
        // 20, the next block starts right under the running head.
        m_y += gap;
        if (m_y >= m_area.bottom())
            newPage();
    }
    // Moves on without ever starting a page, so callers test the room beforehand.
    void advance(qreal height) { m_y += height; }
    void add(DrawnDocument::Step step) { m_document.add(std::move(step)); }

private:
    static constexpr qreal runningHeadGap = 10;

    DrawnDocument &m_document;
    QRectF m_area;
    qreal m_y;
    // Initialised from m_area, so it has to stay declared after it.
    qreal m_pageTop = m_area.top();
    TextBlock m_runningHead;
};

// One table row laid out: its cells' texts and its height.
struct TableRow {
    std::array<TextBlock, 5> cells;
    qreal height = 0;
    bool header = false;
};

TableRow layOutRow(
    const std::array<QString, 5> &texts, const std::array<qreal, 5> &widths, bool header)
{
    TableRow row;
    row.header = header;
    for (size_t i = 0; i < columns.size(); ++i) {
        row.cells[i] = TextBlock(texts[i], TextStyle { cellTextSize, header },
            widths[i] - 2 * cellPadding, columns[i].alignment);
        // The tallest cell sets the height of the whole row: a text 24 points high makes it 34.
        row.height = qMax(row.height, row.cells[i].height() + 2 * cellPadding);
    }
    return row;
}

void addRow(PageFlow &flow, const TableRow &row, const std::array<qreal, 5> &widths)
{
    const QPointF origin(flow.area().left(), flow.y());
    flow.add([row, widths, origin](QPainter &painter) {
        qreal x = origin.x();
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const QRectF cell(x, origin.y(), widths[i], row.height);
            if (row.header)
                painter.fillRect(cell, headerGrey);
            row.cells[i].draw(painter, cell.topLeft() + QPointF(cellPadding, cellPadding));
            painter.setPen(QPen(Qt::black, 1));
            // With a brush set, the border rectangle would be filled and cover the text just
            // drawn.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell);
            x += widths[i];
        }
    });
    flow.advance(row.height);
}

void addTable(PageFlow &flow, const QList<InvoiceDocumentLine> &lines)
{
    std::array<qreal, 5> widths {};
    std::array<QString, 5> titles;
    for (size_t i = 0; i < columns.size(); ++i) {
        widths[i] = flow.area().width() * columns[i].share;
        titles[i] = QString::fromLatin1(columns[i].title);
    }
    const TableRow header = layOutRow(titles, widths, true);

    // Rows are laid out before any is placed, because the first one's height decides whether the
    // header still goes on this page.
    std::vector<TableRow> rows;
    rows.reserve(size_t(lines.size()));
    for (const InvoiceDocumentLine &line : lines)
        rows.push_back(layOutRow(
            { line.barCode, line.name, moneyText(line.price), QString::number(line.quantity),
                moneyText(lineAmount(line.price, line.quantity)) },
            widths, false));

    // The header row never stays alone at the bottom of a page.
    flow.makeRoom(header.height + (rows.empty() ? 0 : rows.front().height));
    addRow(flow, header, widths);
    for (const TableRow &row : rows) {
        // Tests fits itself instead of calling makeRoom, because a new page needs the header row
        // before the next line.
        if (!flow.fits(row.height)) {
            flow.newPage();
            addRow(flow, header, widths);
        }
        addRow(flow, row, widths);
    }
}

// The inset counts above and below: a text 30 points high with inset 8 takes 46 and starts 8 below
// the current y.
void addText(PageFlow &flow, const TextBlock &text, qreal x, qreal inset)
{
    const qreal height = text.height() + 2 * inset;
    flow.makeRoom(height);
    const QPointF at(x + inset, flow.y() + inset);
    flow.add([text, at](QPainter &painter) { text.draw(painter, at); });
    flow.advance(height);
}

// "Page N of M" in the bottom margin of every page of an invoice that runs over several.
void addPageNumbers(DrawnDocument &document, const QPageLayout &layout)
{
    const int count = document.pageCount();
    if (count < 2)
        return;
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    for (int i = 0; i < count; ++i) {
        // With the page ending at 842, the content at 785 and a number 12 high, the text starts
        // 22.5 below the content, at 807.5.
        const TextBlock number(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count),
            TextStyle { 10 }, area.width(), Qt::AlignHCenter);
        // Centred in the bottom margin.
        const QPointF at(
            area.left(), area.bottom() + (page.bottom() - area.bottom() - number.height()) / 2);
        document.addToPage(i, [number, at](QPainter &painter) { number.draw(painter, at); });
    }
}

} // namespace

QString invoiceCreditText()
{
    return QStringLiteral("Kavorlent point of sale\n"
                          "Phone: +213 000 00 00 00\n"
                          "E-mail: contact@kavorlent.example");
}

QPageLayout defaultInvoiceLayout()
{
    return namedPageFormat(QStringLiteral("A4"));
}

std::shared_ptr<const PagedDocument> makeInvoiceDocument(
    const InvoiceDocumentContent &content, const QPageLayout &layout)
{
    auto document = std::make_shared<DrawnDocument>(layout);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    PageFlow flow(*document, area,
        TextBlock(
            QStringLiteral("Invoice Id: ") + content.invoiceId, TextStyle { 10 }, area.width()));

    if (!content.storeName.isEmpty()) {
        // 10 points above and below the name, then a 10-point gap.
        const TextBlock store(
            content.storeName, TextStyle { 24, true }, area.width(), Qt::AlignHCenter);
        flow.makeRoom(store.height() + 30);
        const QPointF at(area.left(), flow.y() + 10);
        flow.add([store, at](QPainter &painter) { store.draw(painter, at); });
        flow.advance(store.height() + 30);
    }

    const TextBlock banner(QStringLiteral("INVOICE"), TextStyle { 30, false, Qt::white });
    flow.makeRoom(banner.height());
    const QRectF box(area.left() + (area.width() - banner.width()) / 2, flow.y(), banner.width(),
        banner.height());
    flow.add([banner, box](QPainter &painter) {
        painter.fillRect(box, bannerBlue);
        banner.draw(painter, box.topLeft());
    });
    flow.advance(banner.height());

    // A fixed English locale keeps the month names the same whatever language the program runs in.
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates)
                             .toString(content.date, QStringLiteral("MMMM d, yyyy"));
    addText(flow,
        TextBlock(
            QStringLiteral("Invoice Id: ") + content.invoiceId + QStringLiteral("\nDate: ") + date,
            TextStyle { 12 }, area.width() - 16),
        area.left(), 8);
    addText(flow, TextBlock(QString(), TextStyle { 12 }), area.left(), 8);
    flow.skip(20);

    addTable(flow, content.lines);
    flow.skip(20);

    // Adds the same lineAmount values that the Total column prints, so the sum agrees with the
    // rows.
    double total = 0;
    for (const InvoiceDocumentLine &line : content.lines)
        total = addMoney(total, lineAmount(line.price, line.quantity));
    const QString zero = money(0);
    const TextBlock totals(QStringLiteral("Total Value: ") + money(total)
            + QStringLiteral("\nDiscount: ") + zero + QStringLiteral("\nTotal After Discount: ")
            + money(total - 0) + QStringLiteral("\nAmount Rendered: ") + zero
            + QStringLiteral("\nAmount Rendu: ") + zero,
        TextStyle { 14, true });
    // The 20 is the inset on both sides, so the text ends 10 points before the right edge.
    addText(flow, totals, area.right() - totals.width() - 20, 10);

    const TextBlock credit(content.credit, TextStyle { 12 }, area.width() - 20, Qt::AlignHCenter);
    // The gap of 90, the text and its two insets of 10 have to fit together: a credit 45 high
    // needs 155. Otherwise it goes to the top of a new page without the gap.
    if (flow.fits(90 + credit.height() + 20))
        flow.advance(90);
    else
        flow.newPage();
    addText(flow, credit, area.left(), 10);
    addPageNumbers(*document, layout);
    return document;
}

InvoiceDocumentContent invoiceDocumentContent(
    const RecepieCollection &invoice, const StoreCollection *store)
{
    InvoiceDocumentContent content;
    // Going through the products below can read the store and throw; InvoiceDocuments::build
    // catches that.
    content.invoiceId = invoice.name.value_or(QString());
    for (const auto &line : invoice.products)
        content.lines.append({ line->barCode, line->name, line->price, line->quantity });
    if (store)
        content.storeName = store->storeName.value_or(QString());
    content.date = QDate::currentDate();
    content.credit = invoiceCreditText();
    return content;
}

QByteArray buildInvoicePdf(const InvoiceDocumentContent &content)
{
    return renderPdf(*makeInvoiceDocument(content), QStringLiteral("Invoice ") + content.invoiceId);
}

QByteArray buildInvoicePdf(const RecepieCollection &invoice, const StoreCollection *store)
{
    return buildInvoicePdf(invoiceDocumentContent(invoice, store));
}

} // namespace kavorlent

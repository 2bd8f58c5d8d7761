/*
 * Checks invoices as a reader of the page would see them: each test builds a PDF, reads its text
 * back with pdfText() and compares words, rows and page counts. The layout tests start from one
 * small sample invoice and change only the part they are about. The last test starts from stored
 * records instead, and follows them through the document content to the printed page. Table rows
 * are matched line by line with hasRow(), while text outside the table is compared after
 * simplified() has turned line breaks into blanks.
 */
#include "invoicedocument.h"
#include "pdfcheck.h"
#include "records.h"

#include <QRegularExpression>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

namespace {

// The sample adds up to 150.0 x 3 + 49.99 x 1 = 499.99, the total rowsAndTotals() expects. The
// store name is left unset, so the page begins with INVOICE, which
// longInvoiceGoesOnWithItsHeader() relies on.
InvoiceDocumentContent sugarAndFlour()
{
    InvoiceDocumentContent content;
    content.invoiceId = QStringLiteral("6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f");
    content.lines = { { QStringLiteral("123"), QStringLiteral("Sugar"), 150.0, 3 },
        { QStringLiteral("456"), QStringLiteral("Flour"), 49.99, 1 } };
    // A fixed day, so the printed "January 31, 2024" does not depend on when the test runs.
    content.date = QDate(2024, 1, 31);
    content.credit = invoiceCreditText();
    return content;
}

// The page's text with every run of blanks made one blank, lines kept.
QString lines(const QString &text)
{
    QString result = text;
    result.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return result;
}

// Tells whether one printed line holds exactly these cells in this order. Cells are escaped so
// that the dot in "150.0" matches only a dot, and the pattern is tied to both ends of the line:
// "123", "Sugar" does not match a line that goes on with a price. Without the multiline option, ^
// and $ stand for the ends of the whole text, hence the explicit \n beside them. A form feed is no
// line start here, so text of several pages must be split into pages first.
bool hasRow(const QString &text, const QStringList &cells)
{
    QStringList escaped;
    for (const QString &cell : cells)
        escaped.append(QRegularExpression::escape(cell));
    return QRegularExpression(QStringLiteral("(^|\\n) *") + escaped.join(QStringLiteral(" +"))
        + QStringLiteral(" *(\\n|$)"))
        .match(lines(text))
        .hasMatch();
}

} // namespace

class TestInvoiceDocument : public QObject {
    Q_OBJECT

private slots:
    void rowsAndTotals();
    void storeNameStartsThePage_data();
    void storeNameStartsThePage();
    void emptyInvoice();
    void amountsWithoutExactBinaryForm();
    void longInvoiceGoesOnWithItsHeader();
    void arabicNameIsKept();
    void contentFromRecords();
};

void TestInvoiceDocument::rowsAndTotals()
{
    const QByteArray pdf = buildInvoicePdf(sugarAndFlour());
    const QList<QSizeF> pages = pdfPageSizes(pdf);
    QCOMPARE(pages.size(), 1);
    // A4 in whole points, as Qt writes page sizes.
    QCOMPARE(pages[0], QSizeF(595, 842));

    const QString text = pdfText(pdf);
    QVERIFY2(hasRow(text, { "CodeBar", "Nom Produit", "Prix", "Qty", "Total" }), qPrintable(text));
    QVERIFY2(hasRow(text, { "123", "Sugar", "150.0", "3", "450.0" }), qPrintable(text));
    QVERIFY2(hasRow(text, { "456", "Flour", "49.99", "1", "49.99" }), qPrintable(text));
    // Labels and values may be set on separate lines; with breaks turned into blanks, each
    // expected phrase can be searched whole.
    const QString flat = text.simplified();
    for (const char *expected : { "INVOICE", "Invoice Id: 6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f",
             "Date: January 31, 2024", "Total Value: $499.99", "Discount: $0.00",
             "Total After Discount: $499.99", "Amount Rendered: $0.00", "Amount Rendu: $0.00" })
        QVERIFY2(flat.contains(QLatin1String(expected)), expected);
    // Only the credit's first line is searched, since a line break inside the credit would no
    // longer be found in the flattened text.
    const QString credit = invoiceCreditText().split(QLatin1Char('\n')).constFirst();
    QVERIFY(flat.contains(credit));
    // The totals come after the table, the credit last.
    QVERIFY(flat.indexOf(QLatin1String("Flour")) < flat.indexOf(QLatin1String("Total Value")));
    // Both texts were found above, so neither index is -1 and the comparison is between real
    // positions.
    QVERIFY(flat.indexOf(QLatin1String("Amount Rendu")) < flat.indexOf(credit));
    // A one-page invoice carries no page number.
    QVERIFY2(!flat.contains(QLatin1String("Page 1")), qPrintable(flat));
}

void TestInvoiceDocument::storeNameStartsThePage_data()
{
    QTest::addColumn<QString>("storeName");
    QTest::addColumn<QString>("firstWords");
    QTest::newRow("named shop") << "Corner Shop"
                                << "Corner Shop INVOICE";
    // Without a name the heading must be the first word. Blank space above it would go unnoticed,
    // as simplified() drops leading blanks.
    QTest::newRow("no name") << ""
                             << "INVOICE Invoice Id:";
}

void TestInvoiceDocument::storeNameStartsThePage()
{
    QFETCH(QString, storeName);
    QFETCH(QString, firstWords);
    InvoiceDocumentContent content = sugarAndFlour();
    content.storeName = storeName;
    const QString text = pdfText(buildInvoicePdf(content)).simplified();
    QVERIFY2(text.startsWith(firstWords), qPrintable(text));
}

void TestInvoiceDocument::amountsWithoutExactBinaryForm()
{
    InvoiceDocumentContent content = sugarAndFlour();
    // Products that doubles do not hold exactly: 0.1 x 3 comes out as 0.30000000000000004 and must
    // print as 0.3. The rows give 105.9 + 0.3 + 8.05 = 114.25.
    content.lines = { { QStringLiteral("1"), QStringLiteral("Sugar"), 3.53, 30 },
        { QStringLiteral("2"), QStringLiteral("Salt"), 0.1, 3 },
        { QStringLiteral("3"), QStringLiteral("Tea"), 1.15, 7 } };
    const QString text = pdfText(buildInvoicePdf(content));
    QVERIFY2(hasRow(text, { "1", "Sugar", "3.53", "30", "105.9" }), qPrintable(text));
    QVERIFY2(hasRow(text, { "2", "Salt", "0.1", "3", "0.3" }), qPrintable(text));
    QVERIFY2(hasRow(text, { "3", "Tea", "1.15", "7", "8.05" }), qPrintable(text));
    QVERIFY2(text.simplified().contains(QLatin1String("Total Value: $114.25")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("9999")), qPrintable(text));
}

// An invoice without lines is still a full document: one page, the table's header row and totals
// of zero.
void TestInvoiceDocument::emptyInvoice()
{
    InvoiceDocumentContent content = sugarAndFlour();
    content.lines.clear();
    const QByteArray pdf = buildInvoicePdf(content);
    QCOMPARE(pdfPageSizes(pdf).size(), 1);
    const QString text = pdfText(pdf);
    QVERIFY(hasRow(text, { "CodeBar", "Nom Produit", "Prix", "Qty", "Total" }));
    QVERIFY(text.simplified().contains(QLatin1String("Total Value: $0.00 Discount: $0.00 "
                                                     "Total After Discount: $0.00")));
}

void TestInvoiceDocument::longInvoiceGoesOnWithItsHeader()
{
    InvoiceDocumentContent content = sugarAndFlour();
    content.lines.clear();
    double total = 0;
    // Multiples of 2.5 are exact in binary, so the total summed here carries no rounding error:
    // 2.5 x (1 + ... + 40) = 2050. The quantity differs on each line, which makes each row
    // distinct.
    for (int i = 1; i <= 40; ++i) {
        content.lines.append(
            { QStringLiteral("CODE%1").arg(i), QStringLiteral("Item %1").arg(i), 2.5, i });
        total += 2.5 * i;
    }
    const QByteArray pdf = buildInvoicePdf(content);
    // Pages are separated by form feeds; one after the last page would otherwise leave an empty
    // extra entry. The next check against the PDF's own page count shows that no page was lost by
    // skipping.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pdfPageSizes(pdf).size(), pages.size());
    // Must hold before pages[1] is read below: QVERIFY2 leaves the test when it fails.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));

    int rows = 0;
    for (const QString &page : pages) {
        bool hasLines = false;
        for (int i = 1; i <= 40; ++i) {
            const bool here = hasRow(page,
                { QStringLiteral("CODE%1").arg(i), QStringLiteral("Item %1").arg(i),
                    QStringLiteral("2.5"), QString::number(i), QString::number(2.5 * i, 'f', 1) });
            // Adds one for each page a row is found on: a dropped row lowers the sum below 40, a
            // row repeated on the next page raises it.
            rows += here;
            hasLines = hasLines || here;
        }
        // A page holding only the totals has no table, so no header row is asked of it.
        if (hasLines)
            QVERIFY2(hasRow(page, { "CodeBar", "Nom Produit", "Prix", "Qty", "Total" }),
                "every page's table starts with the header row");
    }
    QCOMPARE(rows, 40);
    QVERIFY(hasRow(pages[0], { "CODE1", "Item 1", "2.5", "1", "2.5" }));
    // The last row is expected on the second page, so the table may not spill onto a third.
    QVERIFY(hasRow(pages[1], { "CODE40", "Item 40", "2.5", "40", "100.0" }));
    QVERIFY(pages.join(QLatin1Char(' '))
                .simplified()
                .contains(QStringLiteral("Total Value: $%1").arg(total, 0, 'f', 2)));

    // A loose continued sheet still says which invoice it belongs to and where it stands.
    const QString id = QStringLiteral("Invoice Id: ") + content.invoiceId;
    for (int i = 0; i < pages.size(); ++i) {
        const QString page = pages[i].simplified();
        QVERIFY2(page.startsWith(i == 0 ? QStringLiteral("INVOICE ") + id : id), qPrintable(page));
        QVERIFY2(page.endsWith(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())),
            qPrintable(page));
    }
}

void TestInvoiceDocument::arabicNameIsKept()
{
    InvoiceDocumentContent content = sugarAndFlour();
    const QString milk = QString::fromUtf8("حليب طازج");
    content.lines.append({ QStringLiteral("789"), milk, 120, 2 });
    const QByteArray pdf = buildInvoicePdf(content);
    // By default the text comes back in the plain letters the name was typed with;
    // ArabicShapes::Keep, used below, leaves the joined forms as drawn.
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(milk), qPrintable(text));
    // Drawn shaped: the first letter in its initial form, joined to the next.
    const QString hahInitialForm(QChar(0xFEA3));
    QVERIFY(pdfText(pdf, ArabicShapes::Keep).contains(hahInitialForm));
}

void TestInvoiceDocument::contentFromRecords()
{
    RecepieCollection invoice;
    invoice.name = QStringLiteral("0c8d5b7e-1f2a-4b3c-9d4e-5f6a7b8c9d0e");
    invoice.totalPrice = 1; // the stored totals are not printed
    invoice.amountPaid = 1;
    for (const auto &[code, name, price, quantity] :
        { std::tuple { "123", "Sugar", 150.0, 3 }, std::tuple { "456", "Flour", 49.99, 1 } }) {
        BillingItemCollection line;
        line.barCode = QLatin1String(code);
        line.name = QLatin1String(name);
        line.price = price;
        line.quantity = quantity;
        invoice.products.add(line);
    }
    StoreCollection store;
    store.storeName = QStringLiteral("Corner Shop");

    // The store is passed by pointer because it may be absent. No date was set on the records: the
    // content takes the current day.
    const InvoiceDocumentContent content = invoiceDocumentContent(invoice, &store);
    QCOMPARE(content.invoiceId, *invoice.name);
    QCOMPARE(content.storeName, QStringLiteral("Corner Shop"));
    QCOMPARE(content.date, QDate::currentDate());
    QCOMPARE(content.lines.size(), 2);
    QCOMPARE(content.lines[0].barCode, QStringLiteral("123"));
    QCOMPARE(content.lines[1].price, 49.99);

    // A missing store record and one without a name come to the same: an empty store name.
    QCOMPARE(invoiceDocumentContent(invoice, nullptr).storeName, QString());
    StoreCollection unnamed;
    QCOMPARE(invoiceDocumentContent(invoice, &unnamed).storeName, QString());

    // Goes from the records straight to the PDF. The total must come from the lines, 499.99, and
    // not from the stored totalPrice of 1.
    const QString text = pdfText(buildInvoicePdf(invoice, &store)).simplified();
    QVERIFY(text.contains(QLatin1String("Total Value: $499.99")));
    QVERIFY(text.contains(QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"))));
}

QTEST_MAIN(TestInvoiceDocument)
#include "tst_invoicedocument.moc"

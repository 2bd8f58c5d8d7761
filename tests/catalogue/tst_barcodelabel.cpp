/*
 * Checks the barcode label from its text and its Code 128 symbol up to the finished page. The page
 * is judged twice: as a PDF read back through the pdfcheck functions, and as a rendered image
 * whose dark pixels are measured with isInk, inkSpan and inkEdgesInRow. Text meant for the paper
 * goes through asReadFromPaper before it is compared, since reading a PDF back changes some
 * characters. The PDF tests need the poppler and zbar tools installed.
 */
#include "barcodelabel.h"
#include "barcodelabels.h"
#include "code128.h"
#include "pdfcheck.h"

#include <QImage>
#include <QTest>
#include <QtMath>

using namespace kavorlent;
using namespace kavorlent::test;

// Qt Test runs each private slot as a test; a slot ending in _data only fills the table of rows
// for the test it is named after, which then runs once per row.
class TestBarcodeLabel : public QObject {
    Q_OBJECT

private slots:
    void labelText_data();
    void labelText();
    void encodable_data();
    void encodable();
    void labelPdfRoundTrip_data();
    void labelPdfRoundTrip();
    void unencodableCodeGivesNoLabel();
    void paperShowsTheScreensText_data();
    void paperShowsTheScreensText();
    void labelKeepsClearOfItsEdges_data();
    void labelKeepsClearOfItsEdges();
};

namespace {

// Both names are too long for the label, so they exercise the cutting of the text, once in each
// writing direction.
const QString longLatinName = QStringLiteral("Huile d'olive extra vierge de Kabylie 1L");
const QString longArabicName = QString::fromUtf8("زيت زيتون بكر ممتاز من القبائل لتر واحد");

// The label text as pdftotext reads it back: no direction controls, the cut mark as dots.
QString asReadFromPaper(QString text)
{
    // pdfText removes these same controls, so an expected text that kept them would not be found.
    for (const QChar control : { QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x2066),
             QChar(0x2067), QChar(0x2068), QChar(0x2069) })
        text.remove(control);
    // The compatibility folding in pdfText turns the single ellipsis character into three dots;
    // the expected text has to follow.
    return text.replace(QChar(0x2026), QLatin1String("..."));
}

bool isInk(QRgb pixel)
{
    // The cutoff is middle grey, so a softened edge pixel counts as ink only when it is darker
    // than that.
    return qGray(pixel) < 128;
}

// Columns from the left of the first and last ink of a row; {-1, -1} when blank.
std::pair<int, int> inkSpan(const QImage &image, int y)
{
    // first is set once and last moves on with each dark pixel; a row with a single dark pixel
    // gives the same column twice.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (isInk(image.pixel(x, y))) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return { first, last };
}

int inkEdgesInRow(const QImage &image, int y)
{
    // Counts the changes between light and dark along the row. A bar with blank on both sides adds
    // two, so five bars make 10.
    int edges = 0;
    for (int x = 1; x < image.width(); ++x)
        edges += isInk(image.pixel(x, y)) != isInk(image.pixel(x - 1, y));
    return edges;
}

} // namespace

void TestBarcodeLabel::labelText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole price keeps .0") << "Milk 1L" << 150.0 << "Milk 1L || prix: 150.0DA";
    QTest::newRow("fraction") << "Sugar" << 12.5 << "Sugar || prix: 12.5DA";
    QTest::newRow("zero") << "Free" << 0.0 << "Free || prix: 0.0DA";
    // The separator and its leading space stay even without a name.
    QTest::newRow("empty name") << "" << 49.99 << " || prix: 49.99DA";
}

void TestBarcodeLabel::labelText()
{
    QFETCH(QString, name);
    QFETCH(double, price);
    QFETCH(QString, expected);
    QCOMPARE(barcodeLabelText(name, price), expected);
}

void TestBarcodeLabel::encodable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("generated product code") << "3f2a9c1e-7b4d-4" << true;
    QTest::newRow("digits") << "6131234567890" << true;
    // Code 128 can carry Latin-1 characters, so the accented letter is accepted; the Arabic and
    // emoji rows lie outside that set.
    QTest::newRow("Latin-1 letter") << QString::fromUtf8("café") << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Arabic") << QString::fromUtf8("حليب") << false;
    QTest::newRow("emoji") << QString::fromUtf8("milk \xF0\x9F\xA5\x9B") << false;
    QTest::newRow("far too long") << QString(300, QLatin1Char('A')) << false;
}

void TestBarcodeLabel::encodable()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    const Code128 symbol = Code128::encode(code);
    QCOMPARE(symbol.isValid(), valid);
    if (valid) {
        // Start, data and check symbols of 11 modules each, and the 13-module stop.
        QVERIFY(symbol.moduleCount() >= 11 + 11 + 13);
        // The stop's 13 modules leave 2 when divided by 11 and the other symbols leave nothing.
        // Start, one data symbol, check and stop make 33 + 13 = 46 modules, and 46 % 11 is 2.
        QCOMPARE(qRound(symbol.moduleCount()) % 11, 2);
        QVERIFY(!symbol.bars().isEmpty());
    } else {
        // A refused code has to come with a reason.
        QVERIFY(!symbol.error().isEmpty());
    }
}

void TestBarcodeLabel::labelPdfRoundTrip_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("price");
    QTest::newRow("generated code") << "3f2a9c1e-7b4d-4"
                                    << "Milk 1L" << 150.0;
    QTest::newRow("short code") << "123"
                                << "Sugar" << 12.5;
    QTest::newRow("EAN digits") << "6131234567890"
                                << "Couscous 1kg" << 220.0;
}

void TestBarcodeLabel::labelPdfRoundTrip()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(double, price);

    const QByteArray pdf = buildBarcodeLabelPdf({ code, name, price });
    QVERIFY(pdf.startsWith("%PDF-"));

    const QList<QSizeF> pages = pdfPageSizes(pdf);
    QCOMPARE(pages.size(), 1);
    // PDF pages made by Qt measure whole points: 40 x 20 mm to the nearest point.
    QVERIFY2(qAbs(pages[0].width() - barcodelabel::pageWidth) <= 0.5,
        qPrintable(QString::number(pages[0].width())));
    // 20 mm is 56.69 points, which rounds to 57, 0.31 away; the width of 40 mm is 113.39 points,
    // which rounds to 113, 0.39 away. Both stay within the half point allowed.
    QVERIFY2(qAbs(pages[0].height() - barcodelabel::pageHeight) <= 0.5,
        qPrintable(QString::number(pages[0].height())));

    // Comparing whole lists also fails when a second symbol is found, not only when the code is
    // missing or misread.
    QCOMPARE(decodeBarcodes(pdf), QStringList { code });
    // As a 203-dpi label printer prints it.
    QCOMPARE(decodeBarcodes(pdf, 203), QStringList { code });
    // The -layout option pads the text with spaces and line breaks; simplified() reduces each run
    // of them to one space, so that contains can match.
    const QString text = pdfText(pdf).simplified();
    // The fitted text is used because a long name may be cut on the label.
    const QString labelText = asReadFromPaper(fittedBarcodeLabelText({ code, name, price }));
    QVERIFY2(text.contains(labelText), qPrintable(text + QStringLiteral(" / ") + labelText));
    QVERIFY2(text.contains(code), qPrintable(text));
}

void TestBarcodeLabel::unencodableCodeGivesNoLabel()
{
    // An unencodable code gives no document, and so no bytes: the next check sees an empty PDF for
    // an empty code, not a label without bars.
    QVERIFY(!makeBarcodeLabelDocument({ QString::fromUtf8("حليب"), QStringLiteral("Milk"), 150 }));
    QVERIFY(buildBarcodeLabelPdf({ QString(), QStringLiteral("Milk"), 150 }).isEmpty());
}

void TestBarcodeLabel::paperShowsTheScreensText_data()
{
    QTest::addColumn<QString>("name");
    // kept is a beginning of the name that has to survive any cut; cut tells whether the ellipsis
    // must appear.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short name whole") << "Milk 1L"
                                      << "Milk 1L" << false;
    QTest::newRow("long name") << longLatinName << "Huile d" << true;
    QTest::newRow("long Arabic name") << longArabicName << QString::fromUtf8("زيت زيتون") << true;
}

void TestBarcodeLabel::paperShowsTheScreensText()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QFETCH(bool, cut);
    const BarcodeLabel label { QStringLiteral("6131234567890"), name, 1250.5 };
    // What the dialog shows.
    const QString screen = BarcodeLabels().labelText(name, label.priceSelling);
    QVERIFY2(screen.contains(kept), qPrintable(screen));
    QVERIFY2(screen.contains(QLatin1String(" || prix: 1250.5DA")), qPrintable(screen));
    // The ellipsis appears exactly when the name is cut, and the whole name exactly when it is
    // not.
    QCOMPARE(screen.contains(QChar(0x2026)), cut);
    QCOMPARE(screen.contains(name), !cut);

    // What the paper shows: the same words, with the cut in the same place (pdftotext
    // reads an isolated Arabic name apart from the rest of its line).
    const QByteArray pdf = buildBarcodeLabelPdf(label);
    const QString paper = pdfText(pdf).simplified();
    // U+2069 closes an isolate, so splitting there separates an isolated name from the price after
    // it, and each part is looked for by itself. A text without isolates stays one part.
    for (const QString &part : screen.split(QChar(0x2069))) {
        const QString shown = asReadFromPaper(part);
        QVERIFY2(paper.contains(shown), qPrintable(paper + QStringLiteral(" / ") + shown));
    }

    // The label reads left to right, as on screen; an Arabic name reads from the right
    // within it: its first word rightmost of its words, all of them left of the price.
    if (!name.isRightToLeft())
        return;
    // -1 stands for "prix:" not found on the page, which the check after the loop rules out.
    qreal price = -1;
    QList<PdfWord> arabic;
    for (const PdfWord &word : pdfWords(pdf)) {
        if (word.text == QLatin1String("prix:"))
            price = word.left;
        else if (word.text.isRightToLeft())
            arabic.append(word);
    }
    QVERIFY(price >= 0);
    QVERIFY(!arabic.isEmpty());
    // pdfWords gives Arabic letter by letter, so this holds for each letter and not just for the
    // start of the name.
    for (const PdfWord &word : arabic)
        QVERIFY2(word.left < price,
            qPrintable(QStringLiteral("%1 right of prix: at %2").arg(word.left).arg(price)));
    const QStringList nameWords = name.split(QLatin1Char(' '));
    QStringList line;
    for (const QStringList &printed : pdfLines(pdf)) {
        if (printed.contains(QLatin1String("prix:")))
            line = printed;
    }
    // indexOf gives -1 for a missing word. The first condition shows that the second name word is
    // there; each later word must then have a larger index, so it is there too. List entries are
    // compared whole, so the first word is not mistaken for the start of the longer second one.
    QVERIFY2(line.indexOf(nameWords[1]) >= 0
            && line.indexOf(nameWords[1]) < line.indexOf(nameWords[0])
            && line.indexOf(nameWords[0]) < line.indexOf(QLatin1String("||")),
        qPrintable(line.join(QLatin1Char(' '))));
}

// The rows vary the length of the code and the width of the name separately, as either could push
// ink towards an edge.
void TestBarcodeLabel::labelKeepsClearOfItsEdges_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("generated code, long name") << "3f2a9c1e-7b4d-4" << longLatinName;
    QTest::newRow("short code, Arabic name") << "123" << longArabicName;
    QTest::newRow("EAN digits, wide name")
        << "6131234567890" << QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    QTest::newRow("twenty-letter code") << QString(20, QLatin1Char('A')) << "Milk 1L";
}

void TestBarcodeLabel::labelKeepsClearOfItsEdges()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    const auto document = makeBarcodeLabelDocument({ code, name, 150 });
    QVERIFY(document);
    // At 20 pixels per point one pixel is 0.05 points, and the 40 mm page is about 2268 pixels
    // wide.
    constexpr qreal pixelsPerPoint = 20;
    const QImage page = renderPageImage(*document, 0, pixelsPerPoint);

    // Nothing is drawn within 1 mm of an edge.
    const int margin = qFloor(barcodelabel::edge * pixelsPerPoint) - 1;
    // The smallest box around all ink, widened row by row; blank rows are left out, as their -1
    // columns would stretch it.
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        const auto [first, last] = inkSpan(page, y);
        if (first >= 0)
            ink |= QRect(QPoint(first, y), QPoint(last, y));
    }
    QVERIFY(!ink.isEmpty());
    // QRect's right and bottom are the last inked column and row themselves, hence the - 1: with
    // 100 columns and ink up to column 94, 5 blank ones remain.
    QVERIFY2(ink.left() >= margin && ink.top() >= margin && page.width() - 1 - ink.right() >= margin
            && page.height() - 1 - ink.bottom() >= margin,
        qPrintable(QStringLiteral("ink at %1,%2 to %3,%4 on %5 x %6")
                       .arg(ink.left())
                       .arg(ink.top())
                       .arg(ink.right())
                       .arg(ink.bottom())
                       .arg(page.width())
                       .arg(page.height())));

    // The bars come first from the top: 10 blank modules on each side of them.
    const int barsRow = ink.top() + 10;
    // The row lies 10 pixels, half a point, below the topmost ink. This many edges shows that it
    // crosses the bars, so the measurements below are taken on them.
    QVERIFY(inkEdgesInRow(page, barsRow) >= 10);
    const auto [first, last] = inkSpan(page, barsRow);
    // A Code 128 symbol begins and ends with a bar, so its ink covers its full width. Ink in
    // columns 300 to 1419 is 1120 pixels; for 112 modules that is 10 pixels each.
    const qreal module = qreal(last + 1 - first) / Code128::encode(code).moduleCount();
    // Columns count from 0, so first is also the number of blank columns before the bars: 300 of
    // them at 10 pixels per module make 30 modules.
    QVERIFY2(first / module >= Code128::quietZone, qPrintable(QString::number(first / module)));
    QVERIFY2((page.width() - 1 - last) / module >= Code128::quietZone,
        qPrintable(QString::number((page.width() - 1 - last) / module)));
}

// The application object this macro creates has to exist before text is laid out and pages are
// rendered. The moc file is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestBarcodeLabel)
#include "tst_barcodelabel.moc"

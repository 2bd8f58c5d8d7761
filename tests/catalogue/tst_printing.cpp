#include "barcodelabel.h"
#include "invoicedocument.h"
#include "pageformats.h"
#include "pdfcheck.h"
#include "printqueue.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

// Prints through a real CUPS server and reads back the PDF its cups-pdf queue writes.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void labelKeepsItsSizeOnA4();
    void invoiceStaysA4OnLetter();

private:
    printqueue::Arrival print(const PagedDocument &document, const QString &proposedFormat);
};

void TestPrinting::initTestCase()
{
    const QString reason = printqueue::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY2(!QPrinterInfo::printerInfo(printqueue::printerName()).isNull(),
        "the print dialog's printers do not include the test queue");
}

printqueue::Arrival TestPrinting::print(
    const PagedDocument &document, const QString &proposedFormat)
{
    const QStringList before = printqueue::arrivedFiles();
    // As the print dialog leaves it: the chosen printer, the job name, the proposed paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printqueue::printerName());
    printer.setDocName(QStringLiteral("Document"));
    printer.setPageLayout(namedPageFormat(proposedFormat));
    if (!printDocument(document, printer)) {
        QTest::qFail("printing failed", __FILE__, __LINE__);
        return {};
    }
    return printqueue::waitForNewPdf(before);
}

void TestPrinting::labelKeepsItsSizeOnA4()
{
    const BarcodeLabel label { QStringLiteral("3f2a9c1e-7b4d-4"), QStringLiteral("Milk 1L"), 150 };
    const auto document = makeBarcodeLabelDocument(label);
    QVERIFY(document);
    const printqueue::Arrival arrival = print(*document, QStringLiteral("A4"));
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
    QVERIFY2(arrival.fileName.startsWith(QLatin1String("Document")), qPrintable(arrival.fileName));

    // CUPS sizes pages in whole points: 40 x 20 mm to the point.
    const QList<QSizeF> pages = pdfPageSizes(arrival.pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width() - barcodelabel::pageWidth) <= 1,
        qPrintable(QString::number(pages[0].width())));
    QVERIFY2(qAbs(pages[0].height() - barcodelabel::pageHeight) <= 1,
        qPrintable(QString::number(pages[0].height())));
    QCOMPARE(decodeBarcodes(arrival.pdf), QStringList { label.barCode });
    const QString text = pdfText(arrival.pdf).simplified();
    QVERIFY2(text.contains(QLatin1String("Milk 1L || prix: 150.0DA")), qPrintable(text));
}

void TestPrinting::invoiceStaysA4OnLetter()
{
    InvoiceDocumentContent content;
    content.invoiceId = QStringLiteral("6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f");
    content.storeName = QStringLiteral("Corner Shop");
    content.lines = { { QStringLiteral("123"), QStringLiteral("Sugar"), 150.0, 3 },
        { QStringLiteral("456"), QString::fromUtf8("حليب طازج"), 49.99, 1 } };
    content.date = QDate(2024, 1, 31);
    content.credit = invoiceCreditText();
    const printqueue::Arrival arrival
        = print(*makeInvoiceDocument(content), QStringLiteral("Letter"));
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");

    const QList<QSizeF> pages = pdfPageSizes(arrival.pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width() - 595.3) <= 1 && qAbs(pages[0].height() - 841.9) <= 1,
        qPrintable(QStringLiteral("%1 x %2").arg(pages[0].width()).arg(pages[0].height())));
    const QString text = pdfText(arrival.pdf).simplified();
    for (const QString &expected : { QStringLiteral("Corner Shop"), QStringLiteral("INVOICE"),
             QStringLiteral("Invoice Id: 6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f"),
             QStringLiteral("Date: January 31, 2024"), QStringLiteral("Sugar 150.0 3 450.0"),
             QString::fromUtf8("حليب طازج"), QStringLiteral("Total Value: $499.99"),
             QStringLiteral("Amount Rendu: $0.00") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

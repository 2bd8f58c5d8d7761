#include "barcodelabel.h"
#include "documentprinter.h"
#include "invoicedocument.h"
#include "pageformats.h"
#include "pdfcheck.h"
#include "printqueue.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

// Prints through a real CUPS server and reads back the PDF its cups-pdf queue writes.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void labelKeepsItsSizeOnA4();
    void invoicePrintsOnTheChosenFormat();
    void refusedPrintIsToldAndNotCounted();

private:
    printqueue::Arrival print(
        const PagedDocument &document, const QString &proposedFormat, const QString &jobName);
};

namespace {

// Runs one of CUPS's administration commands on the private server.
bool cupsCommand(const QString &command)
{
    QProcess process;
    process.start(command, { printqueue::printerName() });
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

void TestPrinting::initTestCase()
{
    const QString reason = printqueue::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY2(!QPrinterInfo::printerInfo(printqueue::printerName()).isNull(),
        "the print dialog's printers do not include the test queue");
}

printqueue::Arrival TestPrinting::print(
    const PagedDocument &document, const QString &proposedFormat, const QString &jobName)
{
    const QStringList before = printqueue::arrivedFiles();
    // As the print dialog leaves it: the chosen printer, the job name, the proposed paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printqueue::printerName());
    printer.setDocName(jobName);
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
    const printqueue::Arrival arrival = print(*document, QStringLiteral("A4"), label.name);
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
    // The queue names what it receives after the job: the product's name.
    QVERIFY2(arrival.fileName.startsWith(QLatin1String("Milk")), qPrintable(arrival.fileName));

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

void TestPrinting::invoicePrintsOnTheChosenFormat()
{
    InvoiceDocumentContent content;
    content.invoiceId = QStringLiteral("6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f");
    content.storeName = QStringLiteral("Corner Shop");
    content.lines = { { QStringLiteral("123"), QStringLiteral("Sugar"), 150.0, 3 },
        { QStringLiteral("456"), QString::fromUtf8("حليب طازج"), 49.99, 1 } };
    content.date = QDate(2024, 1, 31);
    content.credit = invoiceCreditText();
    // Letter chosen in the preview: the invoice is laid out, proposed and printed on Letter.
    const QString letter = QStringLiteral("Letter");
    const printqueue::Arrival arrival
        = print(*makeInvoiceDocument(content, namedPageFormat(letter)), letter,
            QStringLiteral("Invoice ") + content.invoiceId);
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
    QVERIFY2(arrival.fileName.contains(content.invoiceId), qPrintable(arrival.fileName));

    const QList<QSizeF> pages = pdfPageSizes(arrival.pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width() - 612) <= 1 && qAbs(pages[0].height() - 792) <= 1,
        qPrintable(QStringLiteral("%1 x %2").arg(pages[0].width()).arg(pages[0].height())));
    const QString text = pdfText(arrival.pdf).simplified();
    for (const QString &expected : { QStringLiteral("Corner Shop"), QStringLiteral("INVOICE"),
             QStringLiteral("Invoice Id: 6f1c2d3e-9a8b-4c7d-8e6f-5a4b3c2d1e0f"),
             QStringLiteral("Date: January 31, 2024"), QStringLiteral("Sugar 150.0 3 450.0"),
             QString::fromUtf8("حليب طازج"), QStringLiteral("Total Value: $499.99"),
             QStringLiteral("Amount Rendu: $0.00") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

void TestPrinting::refusedPrintIsToldAndNotCounted()
{
    const auto document
        = makeBarcodeLabelDocument({ QStringLiteral("123"), QStringLiteral("Sugar"), 12.5 });
    QVERIFY(document);
    QVERIFY2(cupsCommand(QStringLiteral("cupsreject")), "cupsreject failed");
    // The queue takes jobs again whatever happens below.
    const auto accept = qScopeGuard([] { cupsCommand(QStringLiteral("cupsaccept")); });

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printqueue::printerName());
    printer.setDocName(QStringLiteral("Sugar"));
    QString failure;
    QVERIFY(!printDocument(*document, printer, &failure));
    QVERIFY2(failure.contains(QLatin1String("accept"), Qt::CaseInsensitive), qPrintable(failure));

    // Through the print path of the views: the message they show gives the reason.
    QPrinter again(QPrinter::HighResolution);
    again.setPrinterName(printqueue::printerName());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^print: printing")));
    QVERIFY(!DocumentPrinter::instance()->printAccepted(*document, again, QStringLiteral("Sugar")));
    QVERIFY2(DocumentPrinter::instance()->lastError().startsWith(
                 QLatin1String("The document could not be sent to the printer: ")),
        qPrintable(DocumentPrinter::instance()->lastError()));

    // Accepting again, the same print goes out.
    QVERIFY(cupsCommand(QStringLiteral("cupsaccept")));
    const printqueue::Arrival arrival
        = print(*document, QStringLiteral("A4"), QStringLiteral("Sugar"));
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

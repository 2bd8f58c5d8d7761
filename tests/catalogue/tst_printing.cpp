#include "barcodelabel.h"
#include "documentprinter.h"
#include "invoicedocument.h"
#include "pageformats.h"
#include "pdfcheck.h"
#include "printqueue.h"
#include "shortmessage.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;
using namespace kavorlent::test;

// Prints through a real CUPS server and reads back the PDF its cups-pdf queue writes.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void labelKeepsItsSizeOnA4();
    void invoicePrintsOnTheChosenFormat();
    void refusedPrintIsToldAndNotCounted();
    void dialogPrintsOnThePreviewsFormat();
    void stoppedServiceIsTold();
    void printerGoneAfterTheDialogIsTold_data();
    void printerGoneAfterTheDialogIsTold();
    void removedQueueLeavesNoPrinter();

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

// The print dialog DocumentPrinter has opened, if any.
QPrintDialog *openPrintDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

std::shared_ptr<const PagedDocument> sugarInvoice(const QString &format)
{
    InvoiceDocumentContent content;
    content.invoiceId = QStringLiteral("inv-7");
    content.lines = { { QStringLiteral("123"), QStringLiteral("Sugar"), 150.0, 3 } };
    content.date = QDate(2024, 1, 31);
    content.credit = invoiceCreditText();
    return makeInvoiceDocument(content, namedPageFormat(format));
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

void TestPrinting::cleanup()
{
    // A dialog a failed test left open would stand in the next one's way.
    if (QPrintDialog *dialog = openPrintDialog())
        dialog->reject();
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
    // The reason is isolated in its own direction, so the final period lands after it in
    // Arabic too; CUPS's own full stop is dropped, so the sentence ends on one.
    const QString told = DocumentPrinter::instance()->lastError();
    QVERIFY2(told.startsWith(QLatin1String("The document could not be sent to the printer: ")),
        qPrintable(told));
    QVERIFY2(failure.trimmed().endsWith(QLatin1Char('.')), qPrintable(failure));
    const QString reason = failure.trimmed().chopped(1);
    QVERIFY2(
        told.endsWith(QChar(0x2068) + reason + QChar(0x2069) + QLatin1Char('.')), qPrintable(told));
    QVERIFY2(!QString(told).remove(QChar(0x2069)).contains(QLatin1String("..")), qPrintable(told));

    // Accepting again, the same print goes out.
    QVERIFY(cupsCommand(QStringLiteral("cupsaccept")));
    const printqueue::Arrival arrival
        = print(*document, QStringLiteral("A4"), QStringLiteral("Sugar"));
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
}

void TestPrinting::dialogPrintsOnThePreviewsFormat()
{
    QVERIFY2(
        qobject_cast<QApplication *>(QCoreApplication::instance()), "the dialog needs widgets");
    const QString letter = QStringLiteral("Letter");
    const QStringList before = printqueue::arrivedFiles();
    QSignalSpy finished(DocumentPrinter::instance(), &DocumentPrinter::finished);
    DocumentPrinter::instance()->print(
        sugarInvoice(letter), QStringLiteral("Invoice inv-7"), namedPageFormat(letter));
    QPrintDialog *dialog = openPrintDialog();
    QVERIFY(dialog);
    // It opens on the preview's paper, and offers no other: Qt's page setup on CUPS shows
    // the queue's default size, and the invoice is laid out for the preview's.
    const QPageLayout opened = dialog->printer()->pageLayout();
    QVERIFY2(opened.pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)),
        qPrintable(opened.pageSize().name()));
    QCOMPARE(opened.margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintShowPageSize));
    if (auto *pageSetup = dialog->findChild<QPushButton *>(QStringLiteral("properties")))
        QVERIFY(!pageSetup->isVisible());

    // Another size set on the dialog's printer anyway (A4, as its hidden page setup would
    // leave it): the job still goes out on the paper the document was laid out for.
    dialog->printer()->setPageSize(QPageSize(QPageSize::A4));
    dialog->accept();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(1).value<DocumentPrinter::PrintOutcome>(), DocumentPrinter::Printed);
    const printqueue::Arrival arrival = printqueue::waitForNewPdf(before);
    QVERIFY2(!arrival.pdf.isEmpty(), "no PDF arrived from the queue");
    const QList<QSizeF> pages = pdfPageSizes(arrival.pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(qAbs(pages[0].width() - 612) <= 1 && qAbs(pages[0].height() - 792) <= 1,
        qPrintable(QStringLiteral("%1 x %2").arg(pages[0].width()).arg(pages[0].height())));
}

void TestPrinting::stoppedServiceIsTold()
{
    const auto resume = qScopeGuard([] { printqueue::resumeService(); });
    QVERIFY(printqueue::haltService());
    QSignalSpy finished(DocumentPrinter::instance(), &DocumentPrinter::finished);
    QTest::ignoreMessage(QtWarningMsg, "print: \"Sugar\" not printed: print service down");
    DocumentPrinter::instance()->print(
        sugarInvoice(QStringLiteral("A4")), QStringLiteral("Sugar"), namedPageFormat({}));
    QVERIFY2(!openPrintDialog(), "a print dialog was opened");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(1).value<DocumentPrinter::PrintOutcome>(), DocumentPrinter::Failed);
    QCOMPARE(DocumentPrinter::instance()->lastError(),
        QStringLiteral("The printing service is not running: nothing was printed."));
    QCOMPARE(ShortMessage::instance()->text(), DocumentPrinter::instance()->lastError());

    // Running again, the printer is there again.
    QVERIFY(printqueue::resumeService());
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(printqueue::printerName()));
}

void TestPrinting::printerGoneAfterTheDialogIsTold_data()
{
    QTest::addColumn<bool>("stopService");
    QTest::newRow("service stopped") << true;
    QTest::newRow("queue removed") << false;
}

void TestPrinting::printerGoneAfterTheDialogIsTold()
{
    QFETCH(bool, stopService);
    const auto resume = qScopeGuard([] { printqueue::resumeService(); });
    const QStringList before = printqueue::arrivedFiles();
    QSignalSpy finished(DocumentPrinter::instance(), &DocumentPrinter::finished);
    DocumentPrinter::instance()->print(
        sugarInvoice(QStringLiteral("A4")), QStringLiteral("Sugar"), namedPageFormat({}));
    QPrintDialog *dialog = openPrintDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->printer()->printerName(), printqueue::printerName());

    // Gone while the dialog is open, then "Print" is pressed.
    QVERIFY(stopService ? printqueue::haltService() : printqueue::removeQueue());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^print: printing")));
    dialog->accept();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(0).at(1).value<DocumentPrinter::PrintOutcome>(), DocumentPrinter::Failed);
    QCOMPARE(DocumentPrinter::instance()->lastError(),
        QStringLiteral("The printer %1 is no longer available: nothing was printed.")
            .arg(isolated(printqueue::printerName())));
    QCOMPARE(ShortMessage::instance()->text(), DocumentPrinter::instance()->lastError());
    QCOMPARE(printqueue::arrivedFiles(), before);
}

void TestPrinting::removedQueueLeavesNoPrinter()
{
    const auto resume = qScopeGuard([] { printqueue::resumeService(); });
    QVERIFY(printqueue::removeQueue());
    // The service runs, without a printer: no dialog offering only a file.
    QSignalSpy finished(DocumentPrinter::instance(), &DocumentPrinter::finished);
    QTest::ignoreMessage(QtWarningMsg, "print: \"Sugar\" not printed: no printer");
    DocumentPrinter::instance()->print(
        sugarInvoice(QStringLiteral("A4")), QStringLiteral("Sugar"), namedPageFormat({}));
    QVERIFY2(!openPrintDialog(), "a print dialog was opened");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(DocumentPrinter::instance()->lastError(),
        QStringLiteral("No printer is set up on this computer: nothing was printed."));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"

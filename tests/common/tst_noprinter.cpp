#include "documentprinter.h"
#include "pageddocument.h"
#include "shortmessage.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QTest>

using namespace kavorlent;

// Printing on a computer whose print service is not running (its server's socket is
// absent): no printer can be reached. A running service without any printer is tested
// through the private print server (tst_printing).
class TestNoPrinter : public QObject {
    Q_OBJECT

private slots:
    void printingSaysTheServiceIsNotRunning();
};

void TestNoPrinter::printingSaysTheServiceIsNotRunning()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this computer's print system is reachable and has printers");
    auto document = std::make_shared<DrawnDocument>(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    document->addPage();

    QSignalSpy finished(DocumentPrinter::instance(), &DocumentPrinter::finished);
    QTest::ignoreMessage(QtWarningMsg, "print: \"Sugar\" not printed: print service down");
    DocumentPrinter::instance()->print(document, QStringLiteral("Sugar"), QPageLayout());

    // No print dialog offering only a file: a message, and the print counts as not done.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QPrintDialog *>(window), "a print dialog was opened");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(finished.at(0).at(1).value<DocumentPrinter::PrintOutcome>(), DocumentPrinter::Failed);
    QCOMPARE(DocumentPrinter::instance()->lastError(),
        QStringLiteral("The printing service is not running: nothing was printed."));
    // Told once, whichever view asked.
    QVERIFY(ShortMessage::instance()->isShown());
    QCOMPARE(ShortMessage::instance()->text(), DocumentPrinter::instance()->lastError());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestNoPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noprinter.moc"

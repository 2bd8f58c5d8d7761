#include "documentprinter.h"

#include "commonlog.h"
#include "lasterror.h"
#include "pageddocument.h"
#include "pageformats.h"
#include "printabledocument.h"
#include "printqueueanswer.h"
#include "shortmessage.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtDebug>

namespace kavorlent {

namespace {

// A name or reason set inside a sentence of another language keeps its own direction, and
// the sentence's punctuation stays on the sentence's side (Unicode first-strong isolate).
QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

// A reason set before our own full stop, without its own (CUPS ends its reasons with one).
QString withoutFinalStop(QString reason)
{
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')) || reason.endsWith(QChar(0x06D4)))
        reason = reason.chopped(1).trimmed();
    return reason;
}

} // namespace

DocumentPrinter *DocumentPrinter::instance()
{
    static DocumentPrinter printer;
    return &printer;
}

DocumentPrinter *DocumentPrinter::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void DocumentPrinter::print(
    PrintableDocument *document, const QString &jobName, const QString &proposedFormat)
{
    if (!document) {
        qCWarning(lcCommon) << "print: no document";
        finish(NotPrinted);
        return;
    }
    print(document->document(), jobName, namedPageFormat(proposedFormat));
}

void DocumentPrinter::print(std::shared_ptr<const PagedDocument> document, const QString &jobName,
    const QPageLayout &proposedLayout)
{
    // The print dialog is a widget: it needs the QApplication the program runs under.
    if (!document || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcCommon) << "print: no document or no print dialog available";
        finish(NotPrinted);
        return;
    }
    // Without a printer the dialog would only offer a file: say why instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        if (printServiceState() == PrintService::NotRunning) {
            qCWarning(lcCommon) << "print:" << jobName << "not printed: print service down";
            finish(Failed, tr("The printing service is not running: nothing was printed."));
            return;
        }
        qCWarning(lcCommon) << "print:" << jobName << "not printed: no printer";
        finish(Failed, tr("No printer is set up on this computer: nothing was printed."));
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageLayout(proposedLayout);
    auto *dialog = new QPrintDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The paper is the page format the document was laid out on, chosen before the dialog
    // (the preview's choice). The dialog's page setup is not offered: on CUPS it opens on
    // the queue's own default size rather than the printer's, and a size chosen there
    // could not lay the document out again.
    dialog->setOption(QAbstractPrintDialog::PrintShowPageSize, false);
    connect(dialog, &QDialog::finished, this, [this, printer, document, jobName](int result) {
        if (result != QDialog::Accepted) {
            finish(NotPrinted);
            return;
        }
        const bool printed = printAccepted(*document, *printer, jobName);
        finish(printed ? Printed : Failed, m_lastError);
    });
    dialog->open();
}

bool DocumentPrinter::printAccepted(
    const PagedDocument &document, QPrinter &printer, const QString &jobName)
{
    QString failure;
    if (printDocument(document, printer, &failure)) {
        replaceLastError(this, m_lastError, QString(), &DocumentPrinter::lastErrorChanged);
        return true;
    }
    qCWarning(lcCommon).noquote() << "print: printing" << jobName << "failed:" << failure;
    // A queue removed, or the service stopped, since the dialog was answered: the printer
    // the shopkeeper chose is gone, whatever CUPS's words for it.
    const QString printerName = printer.printerName();
    const bool toQueue
        = printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    const QString message = toQueue && !printerName.isEmpty()
            && !QPrinterInfo::availablePrinterNames().contains(printerName)
        ? tr("The printer %1 is no longer available: nothing was printed.")
              .arg(isolated(printerName))
        : tr("The document could not be sent to the printer: %1.")
              .arg(isolated(withoutFinalStop(failure)));
    replaceLastError(this, m_lastError, message, &DocumentPrinter::lastErrorChanged);
    return false;
}

void DocumentPrinter::finish(PrintOutcome outcome, const QString &message)
{
    replaceLastError(this, m_lastError, message, &DocumentPrinter::lastErrorChanged);
    // Told here, once for every view that prints: finished() does not say whose job it was.
    if (outcome == Failed)
        ShortMessage::instance()->show(m_lastError);
    emit finished(outcome == Printed, outcome);
}

} // namespace kavorlent

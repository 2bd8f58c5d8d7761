#include "documentprinter.h"

#include "pageddocument.h"
#include "pageformats.h"
#include "printabledocument.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>

namespace kavorlent {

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
        qWarning() << "print: no document";
        emit finished(false);
        return;
    }
    print(document->document(), jobName, namedPageFormat(proposedFormat));
}

void DocumentPrinter::print(std::shared_ptr<const PagedDocument> document, const QString &jobName,
    const QPageLayout &proposedLayout)
{
    // The print dialog is a widget: it needs the QApplication the program runs under.
    if (!document || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning() << "print: no document or no print dialog available";
        emit finished(false);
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
    connect(dialog, &QDialog::finished, this, [this, printer, document, jobName](int result) {
        if (result != QDialog::Accepted) {
            emit finished(false);
            return;
        }
        const bool printed = printDocument(*document, *printer);
        if (!printed)
            qWarning() << "print: printing" << jobName << "failed";
        emit finished(printed);
    });
    dialog->open();
}

} // namespace kavorlent

#pragma once

#include "printabledocument.h"

#include <QObject>
#include <QPageLayout>
#include <QQmlEngine>

#include <memory>

class QPrinter;

namespace kavorlent {

class PagedDocument;

// Prints documents through the platform's print dialog: the dialog is given the proposed
// page format and offers the printer and copies, not the paper; every page is printed at
// the document's own page size (the invoice's is the preview's chosen format).
class DocumentPrinter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Why the last print failed; empty when it went out or was not asked for.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    enum PrintOutcome {
        Printed,
        NotPrinted, // cancelled, or nothing to print: nothing to tell
        Failed, // no printer, or the job could not be sent (see lastError)
    };
    Q_ENUM(PrintOutcome)

    using QObject::QObject;

    // The one instance, shared by C++ and QML.
    static DocumentPrinter *instance();
    static DocumentPrinter *create(QQmlEngine *, QJSEngine *);

    // Opens the print dialog and returns at once; finished() gives the answer. Each
    // call is its own job, so a second print while one is under way is independent.
    // When the print service is down, no printer exists, or the job cannot be sent, the
    // outcome is Failed.
    Q_INVOKABLE void print(kavorlent::PrintableDocument *document, const QString &jobName,
        const QString &proposedFormat);
    void print(std::shared_ptr<const PagedDocument> document, const QString &jobName,
        const QPageLayout &proposedLayout);

    // Prints on the printer the dialog answered with; a failure is kept in lastError, told
    // as a printer no longer available when the chosen queue or the service is gone.
    // True when the job went out.
    bool printAccepted(const PagedDocument &document, QPrinter &printer, const QString &jobName);

    QString lastError() const { return m_lastError; }

signals:
    // printed is false when the user cancelled or printing failed. A Failed outcome has
    // already been shown in a short message (lastError).
    void finished(bool printed, kavorlent::DocumentPrinter::PrintOutcome outcome);
    void lastErrorChanged();

private:
    void finish(PrintOutcome outcome, const QString &message = QString());

    QString m_lastError;
};

} // namespace kavorlent

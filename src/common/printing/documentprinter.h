#pragma once

#include "printabledocument.h"

#include <QObject>
#include <QPageLayout>
#include <QQmlEngine>

#include <memory>

class QPrinter;

namespace kavorlent {

class PagedDocument;

// Prints documents through the platform's print dialog: the dialog proposes a page
// format, and the document is printed at its own page size on whatever paper is chosen.
class DocumentPrinter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The one instance, shared by C++ and QML.
    static DocumentPrinter *instance();
    static DocumentPrinter *create(QQmlEngine *, QJSEngine *);

    // Opens the print dialog and returns at once; finished() gives the answer. Each
    // call is its own job, so a second print while one is under way is independent.
    // When no printer exists, or the job cannot be sent, a short message says so.
    Q_INVOKABLE void print(kavorlent::PrintableDocument *document, const QString &jobName,
        const QString &proposedFormat);
    void print(std::shared_ptr<const PagedDocument> document, const QString &jobName,
        const QPageLayout &proposedLayout);

    // Prints on the printer the dialog answered with; a failure is told in a short
    // message. True when the job went out.
    bool printAccepted(const PagedDocument &document, QPrinter &printer, const QString &jobName);

signals:
    // printed is false when the user cancelled or printing failed.
    void finished(bool printed);
};

} // namespace kavorlent

#pragma once

#include "pageddocument.h"

#include <QObject>
#include <QQmlEngine>
#include <QSizeF>

#include <memory>

namespace kavorlent {

// A built document handed to the views: the print preview shows its pages and
// DocumentPrinter prints it. Made by the documents' builders, never by QML.
class PrintableDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("documents come from their builders")
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    // Size of a page in points.
    Q_PROPERTY(QSizeF pageSize READ pageSize CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    PrintableDocument(std::shared_ptr<const PagedDocument> document, const QString &title,
        QObject *parent = nullptr);

    std::shared_ptr<const PagedDocument> document() const { return m_document; }
    int pageCount() const { return m_document->pageCount(); }
    QSizeF pageSize() const { return m_document->pageSizePoints(); }
    QString title() const { return m_title; }

private:
    std::shared_ptr<const PagedDocument> m_document;
    QString m_title;
};

} // namespace kavorlent

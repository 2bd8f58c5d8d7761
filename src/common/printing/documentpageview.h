#pragma once

#include "printabledocument.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace kavorlent {

// One page of a document, painted by the same drawing as the PDF and the printer,
// scaled to the item's width.
class DocumentPageView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavorlent::PrintableDocument *document READ document WRITE setDocument NOTIFY
            documentChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)

public:
    explicit DocumentPageView(QQuickItem *parent = nullptr);

    PrintableDocument *document() const { return m_document; }
    void setDocument(PrintableDocument *document);
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index);

    void paint(QPainter *painter) override;

signals:
    void documentChanged();
    void pageIndexChanged();

private:
    QPointer<PrintableDocument> m_document;
    int m_pageIndex = 0;
};

} // namespace kavorlent

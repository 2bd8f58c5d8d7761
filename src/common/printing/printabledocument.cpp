/*
 * Takes a share in a built document, which must not be null: the page getters read through it.
 */
#include "printabledocument.h"

namespace kavorlent {

PrintableDocument::PrintableDocument(
    std::shared_ptr<const PagedDocument> document, const QString &title, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
    , m_title(title)
{
    Q_ASSERT(m_document);
}

} // namespace kavorlent

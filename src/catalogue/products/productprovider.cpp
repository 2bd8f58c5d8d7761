/*
 * Fills two product models from store queries, one for the paged list and one for the last search.
 * The protected overrides give the base class its product-specific steps: each replace method
 * swaps the content of one model and returns how many records could not be read. recordOf() goes
 * to the store by itself and does not depend on what the lists hold.
 */
#include "productprovider.h"

#include "cataloguelog.h"
#include "productrepository.h"
#include "queries.h"
#include "sharedrecords.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace kavorlent {

ProductProvider::ProductProvider(QObject *parent)
    : PagedProvider(12, parent)
{
}

ProductProvider *ProductProvider::instance()
{
    // The application object owns the provider, and QPointer turns null when that owner deletes
    // it, so no dangling pointer is returned.
    static QPointer<ProductProvider> provider;
    if (!provider)
        provider = new ProductProvider(QCoreApplication::instance());
    return provider;
}

ProductProvider *ProductProvider::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would count the shared instance as its own and delete it under
    // the C++ callers.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

ProductRecord *ProductProvider::recordOf(double id) const
{
    std::optional<Product> product;
    try {
        product = ProductRepository().getById(qint64(id));
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the product:" << QString::fromUtf8(error.what());
    }
    if (!product)
        return nullptr;
    auto *record = new ProductRecord(std::make_shared<Product>(std::move(*product)));
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

int ProductProvider::replaceList(int limit)
{
    // Reads from the top each time instead of appending: a limit of 24 gives the first two pages
    // of twelve in one list.
    auto found = ProductQuery().sortByUpdatedAtDesc().limit(limit).findReadable();
    m_products.setProducts(toShared(std::move(found.records)));
    return found.unreadable;
}

int ProductProvider::replaceSearchResults(const QString &text)
{
    // A match in one of the three fields is enough, and the number of results is not limited.
    auto found = ProductQuery()
                     .nameContains(text)
                     .or_()
                     .barCodeContains(text)
                     .or_()
                     .descriptionContains(text)
                     .findReadable();
    m_searchResults.setProducts(toShared(std::move(found.records)));
    return found.unreadable;
}

void ProductProvider::setModelsLoading(bool loading)
{
    m_products.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

#include "productprovider.h"

#include "queries.h"
#include "sharedrecords.h"

#include <QCoreApplication>
#include <QPointer>

namespace kavorlent {

ProductProvider::ProductProvider(QObject *parent)
    : PagedProvider(parent)
{
}

ProductProvider *ProductProvider::instance()
{
    static QPointer<ProductProvider> provider;
    if (!provider)
        provider = new ProductProvider(QCoreApplication::instance());
    return provider;
}

ProductProvider *ProductProvider::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ProductProvider::replaceList(int limit)
{
    auto found = ProductQuery().sortByUpdatedAtDesc().limit(limit).findAll();
    m_products.setProducts(toShared(std::move(found)));
}

void ProductProvider::replaceSearchResults(const QString &text)
{
    auto found = ProductQuery()
                     .nameContains(text)
                     .or_()
                     .barCodeContains(text)
                     .or_()
                     .descriptionContains(text)
                     .findAll();
    m_searchResults.setProducts(toShared(std::move(found)));
}

void ProductProvider::setModelsLoading(bool loading)
{
    m_products.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

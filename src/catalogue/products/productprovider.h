#pragma once

#include "pagedprovider.h"
#include "productlistmodel.h"

#include <QQmlEngine>

namespace kavorlent {

// The product list of the products page: twelve products a page, most recently updated
// first, and the results of the last search. The product form and every recorded sale
// ask it to reload its first page.
class ProductProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::ProductListModel *products READ products CONSTANT)
    Q_PROPERTY(kavorlent::ProductListModel *searchResults READ searchResults CONSTANT)

public:
    // Not default-constructible, so that QML takes the one instance from create().
    explicit ProductProvider(QObject *parent);

    // The one instance, made on first use and kept until exit.
    static ProductProvider *instance();
    static ProductProvider *create(QQmlEngine *, QJSEngine *);

    ProductListModel *products() { return &m_products; }
    ProductListModel *searchResults() { return &m_searchResults; }

    // Page 1 again, after the wait.
    Q_INVOKABLE void reload() { loadPage(false); }
    // One more page, after the wait.
    Q_INVOKABLE void loadNextPage() { loadPage(true); }
    // The stored product with this id as a record for the product dialogs (the dashboard
    // opens them with it); null when there is none or it cannot be read.
    Q_INVOKABLE kavorlent::ProductRecord *recordOf(double id) const;

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    ProductListModel m_products;
    ProductListModel m_searchResults;
};

} // namespace kavorlent

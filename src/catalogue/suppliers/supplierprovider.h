#pragma once

#include "pagedprovider.h"
#include "supplierlistmodel.h"

#include <QQmlEngine>

namespace kavorlent {

// The paged supplier list of the suppliers page, twelve a page, most recently updated
// first, and the results of a search over first name, last name and phone number.
class SupplierProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::SupplierListModel *suppliers READ suppliers CONSTANT)
    Q_PROPERTY(kavorlent::SupplierListModel *searchResults READ searchResults CONSTANT)

public:
    // Not default-constructible, so that QML takes the one instance from create().
    explicit SupplierProvider(QObject *parent);

    static SupplierProvider *instance();
    static SupplierProvider *create(QQmlEngine *, QJSEngine *);

    SupplierListModel *suppliers() { return &m_suppliers; }
    SupplierListModel *searchResults() { return &m_searchResults; }

    // The rows of both lists that show this supplier take its stored fields (after an
    // edit, or a form's read of it), so neither list keeps an older copy.
    void refreshSupplier(const Supplier &stored);

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    SupplierListModel m_suppliers;
    SupplierListModel m_searchResults;
};

} // namespace kavorlent

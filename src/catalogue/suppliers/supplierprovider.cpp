/*
 * Runs the store queries behind the supplier list and the supplier search. The base class decides
 * when they run, and the overrides fill a model and return how many records were unreadable. A
 * query that throws leaves its model untouched, as the model is set after the read.
 */
#include "supplierprovider.h"

#include "queries.h"
#include "sharedrecords.h"

#include <QCoreApplication>
#include <QPointer>

namespace kavorlent {

SupplierProvider::SupplierProvider(QObject *parent)
    : PagedProvider(12, parent)
{
}

SupplierProvider *SupplierProvider::instance()
{
    // The application owns the provider; once it has been deleted the pointer reads null, so it
    // cannot dangle.
    static QPointer<SupplierProvider> provider;
    if (!provider)
        provider = new SupplierProvider(QCoreApplication::instance());
    return provider;
}

SupplierProvider *SupplierProvider::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could delete an object that C++ code still uses.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void SupplierProvider::refreshSupplier(const Supplier &stored)
{
    m_suppliers.refresh(stored);
    m_searchResults.refresh(stored);
}

int SupplierProvider::replaceList(int limit)
{
    // The limit counts from the first supplier, so the result replaces the list instead of being
    // appended.
    auto found = SupplierQuery().sortByUpdatedAtDesc().limit(limit).findReadable();
    m_suppliers.setSuppliers(toShared(std::move(found.records)));
    return found.unreadable;
}

int SupplierProvider::replaceSearchResults(const QString &text)
{
    auto found = SupplierQuery()
                     .lastNameContains(text)
                     .or_()
                     .firstNameContains(text)
                     .or_()
                     .phonenumberContains(text)
                     .findReadable();
    m_searchResults.setSuppliers(toShared(std::move(found.records)));
    return found.unreadable;
}

void SupplierProvider::setModelsLoading(bool loading)
{
    m_suppliers.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

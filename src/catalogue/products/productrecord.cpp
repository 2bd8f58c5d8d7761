/*
 * Follows a product's links to its supplier and category and keeps read failures away from the
 * views. linkedTarget() catches the exception, logs it and gives null, so the getters of
 * ProductRecord return empty text or -1 both for a missing link and for a failed read. The two
 * error getters follow the link again and return the reason, which tells these cases apart.
 */
#include "productrecord.h"

#include "cataloguelog.h"
#include "categorycollection.h"
#include "storeerror.h"
#include "supplier.h"

#include <QDebug>

namespace kavorlent {

namespace {

// The target, or none; a failed read goes to the debug console and, when asked, its reason
// to `failure`.
template<class Link>
auto linkedTarget(Link &link, const char *what, QString *failure = nullptr)
    -> decltype(link.value())
{
    // Following the link can read the store and throw. The getters run from QML bindings, and an
    // exception must not travel through Qt's event handling.
    try {
        return link.value();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the" << what << "of a product:" << QString::fromUtf8(error.what());
        // Written only on failure, so the caller has to pass in an empty string for "" to mean
        // success.
        if (failure)
            *failure = QString::fromUtf8(error.what());
        return nullptr;
    }
}

} // namespace

Supplier *linkedSupplier(Product &product)
{
    return linkedTarget(product.supplier, "supplier");
}

CategoryCollection *linkedCategory(Product &product)
{
    return linkedTarget(product.category, "category");
}

QString supplierReadError(Product &product)
{
    QString failure;
    // Only the failure text matters here, so the target is dropped. Nothing is remembered between
    // calls: a read that fails again is also logged again.
    linkedTarget(product.supplier, "supplier", &failure);
    return failure;
}

QString categoryReadError(Product &product)
{
    QString failure;
    linkedTarget(product.category, "category", &failure);
    return failure;
}

ProductRecord::ProductRecord(std::shared_ptr<Product> product, QObject *parent)
    : QObject(parent)
    , m_product(std::move(product))
{
    // The getters dereference the product without a check, so a caller must pass one. The
    // assertion tests this only in builds that have assertions enabled.
    Q_ASSERT(m_product);
}

double ProductRecord::categoryId() const
{
    const auto *category = linkedCategory(*m_product);
    // -1 is also what the product form takes as no category.
    return category ? double(category->id.value()) : -1;
}

QString ProductRecord::categoryName() const
{
    const auto *category = linkedCategory(*m_product);
    return category ? category->name : QString();
}

QString ProductRecord::categoryError() const
{
    return categoryReadError(*m_product);
}

double ProductRecord::supplierId() const
{
    const auto *supplier = linkedSupplier(*m_product);
    return supplier ? double(supplier->id.value()) : -1;
}

QString ProductRecord::supplierFirstName() const
{
    const auto *supplier = linkedSupplier(*m_product);
    return supplier ? supplier->firstName : QString();
}

QString ProductRecord::supplierLastName() const
{
    const auto *supplier = linkedSupplier(*m_product);
    return supplier ? supplier->lastName : QString();
}

QString ProductRecord::supplierPhone() const
{
    const auto *supplier = linkedSupplier(*m_product);
    return supplier ? supplier->phonenumber : QString();
}

QString ProductRecord::supplierPicture() const
{
    const auto *supplier = linkedSupplier(*m_product);
    // Empty in two cases: no supplier could be had, or the supplier has no picture.
    return supplier ? supplier->picture.value_or(QString()) : QString();
}

QString ProductRecord::supplierError() const
{
    return supplierReadError(*m_product);
}

} // namespace kavorlent

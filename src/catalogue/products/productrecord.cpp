#include "productrecord.h"

#include "cataloguelog.h"
#include "categorycollection.h"
#include "storeerror.h"
#include "supplier.h"

#include <QDebug>

namespace kavorlent {

namespace {

template<class Link> auto linkedTarget(Link &link, const char *what) -> decltype(link.value())
{
    try {
        return link.value();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not read the" << what << "of a product:" << QString::fromUtf8(error.what());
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

ProductRecord::ProductRecord(std::shared_ptr<Product> product, QObject *parent)
    : QObject(parent)
    , m_product(std::move(product))
{
    Q_ASSERT(m_product);
}

double ProductRecord::categoryId() const
{
    const auto *category = linkedCategory(*m_product);
    return category ? double(category->id.value()) : -1;
}

QString ProductRecord::categoryName() const
{
    const auto *category = linkedCategory(*m_product);
    return category ? category->name : QString();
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
    return supplier ? supplier->picture.value_or(QString()) : QString();
}

} // namespace kavorlent

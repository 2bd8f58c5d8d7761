/*
 * Serves a vector of shared products to views, one row per product and one role per shown value.
 * data() finds the product by row and the value by role, and roleNames() gives the names under
 * which QML reads the same roles, so a new role needs an entry in both. setProducts() replaces the
 * whole vector within a reset. recordAt() hands out a record that shares its product with the
 * list.
 */
#include "productlistmodel.h"

#include "product.h"
#include "productrecord.h"
#include "supplier.h"

namespace kavorlent {

ProductListModel::ProductListModel(QObject *parent)
    : RecordListModel(parent)
{
}

ProductListModel::~ProductListModel() = default;

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    // An index that is invalid, out of range or from another model ends here, so the row can be
    // used below without a further bounds check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Not const, because linkedSupplier() takes a mutable product and may read the link from the
    // store.
    Product &product = *m_products[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(product.id.value());
    case NameRole:
    case Qt::DisplayRole:
        return product.name;
    case DescriptionRole:
        return product.description.value_or(QString());
    case PriceSellingRole:
        return product.priceSelling;
    case PictureRole:
        return product.picture.value_or(QString());
    case SupplierNameRole:
        return product.supplierName;
    case SupplierFirstNameRole: {
        const auto *supplier = linkedSupplier(product);
        return supplier ? supplier->firstName : QString();
    }
    case SupplierPhoneRole: {
        const auto *supplier = linkedSupplier(product);
        return supplier ? supplier->phonenumber : QString();
    }
    case UpdatedAtRole:
        return product.updatedAt.toLocalTime();
    case SupplierErrorRole:
        return supplierReadError(product);
    }
    return {};
}

QHash<int, QByteArray> ProductListModel::roleNames() const
{
    return {
        { IdRole, "productId" },
        { NameRole, "name" },
        { DescriptionRole, "description" },
        { PriceSellingRole, "priceSelling" },
        { PictureRole, "picture" },
        { SupplierNameRole, "supplierName" },
        { SupplierFirstNameRole, "supplierFirstName" },
        { SupplierPhoneRole, "supplierPhone" },
        { UpdatedAtRole, "updatedAt" },
        { SupplierErrorRole, "supplierError" },
    };
}

void ProductListModel::setProducts(Products products)
{
    resetRows([&] { m_products = std::move(products); });
}

ProductRecord *ProductListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    auto *record = new ProductRecord(m_products[size_t(row)]);
    // The record has no parent, so the JavaScript garbage collector must own it. It keeps its
    // product alive even after setProducts() has replaced the list.
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent

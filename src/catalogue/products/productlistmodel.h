#pragma once

#include "productrecord.h"
#include "recordlistmodel.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of products as the products page shows them, one row per product.
class ProductListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from ProductProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the product's id
        NameRole, // name
        DescriptionRole, // description, "" when none
        PriceSellingRole, // selling price
        PictureRole, // Base64 picture, "" when none
        SupplierNameRole, // the name kept on the product for its supplier
        SupplierFirstNameRole, // the linked supplier's first name, "" when none
        SupplierPhoneRole, // the linked supplier's phone number, "" when none
        UpdatedAtRole, // last change, local QDateTime
        SupplierErrorRole, // why the linked supplier could not be read, "" when it could
    };
    Q_ENUM(Role)

    using Products = std::vector<std::shared_ptr<Product>>;

    explicit ProductListModel(QObject *parent = nullptr);
    ~ProductListModel() override;

    int count() const override { return int(m_products.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Products &products() const { return m_products; }
    void setProducts(Products products);

    // The product of a row, for a dialog to keep; null when the row does not exist.
    Q_INVOKABLE kavorlent::ProductRecord *recordAt(int row) const;

private:
    Products m_products;
};

} // namespace kavorlent

#pragma once

#include "product.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace kavorlent {

struct CategoryCollection;
struct Supplier;

// The linked supplier or category of a product, read from the store on first use; none
// when there is none or it cannot be read (the fault goes to the debug console).
Supplier *linkedSupplier(Product &product);
CategoryCollection *linkedCategory(Product &product);
// Why the linked supplier or category could not be read; "" when it could (or there is none).
QString supplierReadError(Product &product);
QString categoryReadError(Product &product);

// One product handed to the views and dialogs: a dialog keeps the record it was opened
// with, whatever happens to the list it came from.
class ProductRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("products come from the product lists")

    Q_PROPERTY(double id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(double quantity READ quantity CONSTANT)
    Q_PROPERTY(double priceBought READ priceBought CONSTANT)
    Q_PROPERTY(double priceSelling READ priceSelling CONSTANT)
    Q_PROPERTY(double profit READ profit CONSTANT)
    Q_PROPERTY(QString barCode READ barCode CONSTANT)
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QString supplierName READ supplierName CONSTANT)
    Q_PROPERTY(QDateTime dateAdded READ dateAdded CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt CONSTANT)
    // The linked category and supplier; empty texts and id -1 when there is none.
    Q_PROPERTY(double categoryId READ categoryId CONSTANT)
    Q_PROPERTY(QString categoryName READ categoryName CONSTANT)
    Q_PROPERTY(double supplierId READ supplierId CONSTANT)
    Q_PROPERTY(QString supplierFirstName READ supplierFirstName CONSTANT)
    Q_PROPERTY(QString supplierLastName READ supplierLastName CONSTANT)
    Q_PROPERTY(QString supplierPhone READ supplierPhone CONSTANT)
    Q_PROPERTY(QString supplierPicture READ supplierPicture CONSTANT)
    // Why the linked category or supplier could not be read; "" when it could (or there is
    // none). The texts above are then empty as for none, and the views show this instead.
    Q_PROPERTY(QString categoryError READ categoryError CONSTANT)
    Q_PROPERTY(QString supplierError READ supplierError CONSTANT)

public:
    explicit ProductRecord(std::shared_ptr<Product> product, QObject *parent = nullptr);

    const std::shared_ptr<Product> &product() const { return m_product; }

    double id() const { return double(m_product->id.value()); }
    QString name() const { return m_product->name; }
    QString description() const { return m_product->description.value_or(QString()); }
    double quantity() const { return double(m_product->quantity); }
    double priceBought() const { return m_product->priceBought; }
    double priceSelling() const { return m_product->priceSelling; }
    double profit() const { return m_product->profit; }
    QString barCode() const { return m_product->barCode; }
    QString picture() const { return m_product->picture.value_or(QString()); }
    QString supplierName() const { return m_product->supplierName; }
    QDateTime dateAdded() const { return m_product->dateAdded.toLocalTime(); }
    QDateTime updatedAt() const { return m_product->updatedAt.toLocalTime(); }
    double categoryId() const;
    QString categoryName() const;
    double supplierId() const;
    QString supplierFirstName() const;
    QString supplierLastName() const;
    QString supplierPhone() const;
    QString supplierPicture() const;
    QString categoryError() const;
    QString supplierError() const;

private:
    std::shared_ptr<Product> m_product;
};

} // namespace kavorlent

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "productrecord.h"
#include "recordsaver.h"

#include <memory>
#include <vector>

namespace kavorlent {

struct CategoryCollection;
struct Product;
struct Supplier;

// What the product form does besides showing its fields: the suppliers and categories it
// offers, and the save of a new or edited product with its stock-intake line and stock
// batch, all in one transaction.
class ProductForm : public RecordSaver {
    Q_OBJECT
    QML_ELEMENT

    // The product edited, or null for a new one.
    Q_PROPERTY(
        kavorlent::ProductRecord *product READ product WRITE setProduct NOTIFY productChanged)
    // Drop-down entries { value: id, label, title, subtitle, createdAt }, newest supplier
    // first and most profitable category first; empty until loadChoices() has read them.
    Q_PROPERTY(QVariantList suppliers READ suppliers NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY choicesChanged)
    Q_PROPERTY(bool choicesLoaded READ choicesLoaded NOTIFY choicesChanged)
    // Of the last save: the fields it refused (InvalidNumbers, OutOfBounds, NoName); empty
    // otherwise. Its lastError holds the store's message (StoreFailed).
    Q_PROPERTY(QStringList refusedFields READ refusedFields NOTIFY refusedFieldsChanged)

public:
    // Why a save did not happen.
    enum Refusal {
        NoRefusal,
        InvalidNumbers, // refusedFields lists the fields whose text is not a number
        NoSupplier, // a new product needs a supplier
        StoreFailed, // lastError tells why; nothing was stored
        OutOfBounds, // refusedFields lists the numbers beyond what a shop can hold
        NoName, // the name is empty or only blanks
        PriceBeyondCents, // refusedFields lists the prices with more than two decimals
    };
    Q_ENUM(Refusal)

    explicit ProductForm(QObject *parent = nullptr);
    ~ProductForm() override;

    ProductRecord *product() const { return m_product; }
    void setProduct(ProductRecord *product);
    QVariantList suppliers() const { return m_supplierEntries; }
    QVariantList categories() const { return m_categoryEntries; }
    bool choicesLoaded() const { return m_choicesLoaded; }
    QStringList refusedFields() const { return m_refusedFields; }

    // Reads the suppliers and categories a moment later, so the form shows first.
    Q_INVOKABLE void loadChoices();
    // The first 15 characters of a new random UUID text.
    Q_INVOKABLE QString newProductCode() const;
    // The texts of the form: name, description, code, quantity, priceBought, priceSelling;
    // supplierId and categoryId (-1 for none); picture (Base64 or "" to keep the stored one).
    Q_INVOKABLE Refusal save(const QVariantMap &values);

signals:
    void productChanged();
    void choicesChanged();
    void refusedFieldsChanged();

private:
    void readChoices();
    std::shared_ptr<Supplier> supplierWithId(qint64 id) const;
    std::shared_ptr<CategoryCollection> categoryWithId(qint64 id) const;
    Refusal refuse(Refusal refusal, const QStringList &fields, const QString &message);

    QPointer<ProductRecord> m_product;
    // The product as the form was opened with it: its quantity is what an edit changes.
    std::shared_ptr<Product> m_opened;
    std::vector<std::shared_ptr<Supplier>> m_suppliers;
    std::vector<std::shared_ptr<CategoryCollection>> m_categories;
    QVariantList m_supplierEntries;
    QVariantList m_categoryEntries;
    bool m_choicesLoaded = false;
    QStringList m_refusedFields;
};

} // namespace kavorlent

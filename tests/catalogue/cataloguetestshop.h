#pragma once

#include "rawstore.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace kavorlent::test {

// The catalogue QML tests' shop: opens the store in the temporary Documents folder when
// nothing has opened one, empties it between tests and writes and reads records.
class CatalogueTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An open, empty store; damage done by damageText is undone.
    Q_INVOKABLE void reset();
    // Damages every stored copy of the text in the open store's file, as a failing disk
    // would; gives how many. repair() puts it back.
    Q_INVOKABLE int damageText(const QString &text);
    Q_INVOKABLE void repair();
    // secondsAgo: how long ago the record was last updated.
    Q_INVOKABLE double addSupplier(const QString &firstName, const QString &lastName,
        const QString &phone, int secondsAgo = 0);
    Q_INVOKABLE double addCategory(const QString &name, double profit = 0.0);
    // categoryId below 1: no category.
    Q_INVOKABLE double addProduct(const QString &name, const QString &barCode, double supplierId,
        int secondsAgo = 0, const QString &description = QString(), double categoryId = 0);
    // Changes a stored product's name behind the pages' backs, as another window would.
    Q_INVOKABLE void renameProduct(double productId, const QString &name);
    Q_INVOKABLE double addBillingLine(
        const QString &name, double price, int quantity, int minutesAgo);
    // lineCount: how many billing lines the invoice holds ("Line 0", "Line 1", ...).
    Q_INVOKABLE double addInvoice(const QString &identifier, double total, double paid,
        double supplierId, int secondsAgo = 0, int lineCount = 0);

    // The product most recently added or edited: name, barCode, description, quantity,
    // priceBought, priceSelling, picture, supplierName, categoryName; empty when none.
    Q_INVOKABLE QVariantMap latestProduct() const;
    Q_INVOKABLE int productCount() const;
    // The quantities of a product's stock batches, oldest first.
    Q_INVOKABLE QVariantList batchQuantities(double productId) const;
    // Every supplier: firstName, lastName, phonenumber, email, picture.
    Q_INVOKABLE QVariantList suppliers() const;
    // Every invoice: name, totalPrice, amountPaid, supplierFirstName, lineCount.
    Q_INVOKABLE QVariantList invoices() const;

private:
    StoredTextDamages m_damage;
};

} // namespace kavorlent::test

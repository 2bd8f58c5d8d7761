#pragma once

#include "rawstore.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace kavorlent::test {

// The sales QML tests' shop: opens the store in the temporary Documents folder when
// nothing has opened one, empties it between tests and writes and reads records.
class SalesTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An open, empty store holding only the zeroed totals record; writes succeed again and
    // damage done by damageText is undone.
    Q_INVOKABLE void reset();
    // Makes every later sale, deletion, payment and client save fail inside its write with
    // this reason, as a full disk would, until the next reset(). Nothing of them is stored.
    Q_INVOKABLE void failWrites(const QString &reason);
    // Damages every stored copy of the text in the open store's file, as a failing disk
    // would; gives how many. repair() puts it back (cleanup calls it).
    Q_INVOKABLE int damageText(const QString &text);
    // Damages the table of a collection, so that every list read of it fails as a damaged
    // file's would (the store is opened again: lists holding records are emptied first).
    Q_INVOKABLE void damageTable(const QString &collection);
    Q_INVOKABLE void repair();
    // After a write into a damaged store (its damage can no longer be undone in place): a
    // new, empty store replaces it, for reset() to fill.
    Q_INVOKABLE void replaceStore();
    Q_INVOKABLE qint64 addCategory(const QString &name);
    // categoryId below 1: no category.
    Q_INVOKABLE qint64 addProduct(const QString &name, const QString &barCode, double priceBought,
        double priceSelling, qint64 quantity, qint64 categoryId = 0);
    // Takes the product out of the store, as another window deleting it would.
    Q_INVOKABLE void removeProduct(qint64 id);
    Q_INVOKABLE qint64 addClient(const QString &fullName, bool withAccount = true);

    // sales, profit, credit
    Q_INVOKABLE QVariantMap totals() const;
    Q_INVOKABLE qint64 productQuantity(qint64 id) const;
    // Each sale: identifier, totalAmount, profit, purchaseStatus, amountleftTobePaid.
    Q_INVOKABLE QVariantList purchases() const;
    Q_INVOKABLE int clientPurchaseCount(qint64 clientId) const;
    // amount, amountPaid, amountLeft, purchaseCount
    Q_INVOKABLE QVariantMap account(qint64 clientId) const;

private:
    StoredTextDamages m_damage;
};

} // namespace kavorlent::test

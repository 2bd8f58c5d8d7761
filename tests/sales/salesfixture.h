#pragma once

#include "records.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kavorlent::test {

// A small shop written straight into the open store, and reads of what a sale left.
namespace shop {

// The zeroed totals record, which start-up seeds as id 1.
void seedTotals();
qint64 addCategory(const QString &name, double categoryProfit = 0.0);
qint64 addProduct(const QString &name, const QString &barCode, double priceBought,
    double priceSelling, qint64 quantity, std::optional<qint64> categoryId = {});
qint64 addBatch(qint64 productId, qint64 quantity, DateTime dateAdded, double price = 1.0);
// A client with its empty credit account, or without one.
qint64 addClient(const QString &fullName, bool withAccount = true);

ProfitCollection totals();
Product product(qint64 id);
CategoryCollection category(qint64 id);
ClientCollection client(qint64 id);
QList<PurchaseCollection> purchases();
QList<BillingItemCollection> billingItems();
QList<ZakatCollection> batches(qint64 productId);

// Every stored record of every collection, as bytes: equal dumps, equal stores.
QList<QByteArray> dump();

} // namespace shop

} // namespace kavorlent::test

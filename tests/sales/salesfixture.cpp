/*
 * Writes records into the open store and reads them back without the program's sales code, so a
 * test's setup and checks don't rest on the code being tested. Each add function does its writes
 * in one write() call and gives the new id. The readers of a single record dereference what get()
 * finds, so the id they are given must be stored.
 */
#include "salesfixture.h"

#include "appdatabase.h"
#include "store.h"

#include <QtTest>

namespace kavorlent::test::shop {

void seedTotals()
{
    ProfitCollection totals;
    appDatabase().write([&] { appDatabase().profits().put(totals); });
}

qint64 addCategory(const QString &name, double categoryProfit)
{
    CategoryCollection category;
    category.name = name;
    category.categoryProfit = categoryProfit;
    // A fixed time instead of the clock gives the seeded records the same dates in each run.
    category.createdAt = category.updatedAt = DateTime::fromMSecsSinceEpoch(1700000000000);
    return appDatabase().write([&] { return appDatabase().categories().put(category); });
}

qint64 addProduct(const QString &name, const QString &barCode, double priceBought,
    double priceSelling, qint64 quantity, std::optional<qint64> categoryId)
{
    Product product;
    product.name = name;
    product.barCode = barCode;
    product.priceBought = priceBought;
    product.priceSelling = priceSelling;
    product.quantity = quantity;
    product.supplierName = QStringLiteral("Karim");
    product.dateAdded = product.updatedAt = DateTime::fromMSecsSinceEpoch(1700000000000);
    return appDatabase().write([&] {
        const qint64 id = appDatabase().products().put(product);
        if (categoryId) {
            // The product is put first because the link joins two stored records. The category
            // must be in the store already, as category() dereferences what it finds.
            product.category.setValue(std::make_shared<CategoryCollection>(category(*categoryId)));
            product.category.save();
        }
        return id;
    });
}

qint64 addBatch(qint64 productId, qint64 quantity, DateTime dateAdded, double price)
{
    ZakatCollection batch;
    batch.productId = productId;
    batch.quantity = quantity;
    batch.price = price;
    batch.dateAdded = batch.updatedAt = dateAdded;
    return appDatabase().write([&] { return appDatabase().zakatBatches().put(batch); });
}

qint64 addClient(const QString &fullName, bool withAccount)
{
    // The account's link takes a shared pointer, so the object that was put is also the one that
    // gets linked.
    auto client = std::make_shared<ClientCollection>();
    client->fullName = fullName;
    client->createdAt = DateTime::fromMSecsSinceEpoch(1700000000000);
    return appDatabase().write([&] {
        const qint64 id = appDatabase().clients().put(*client);
        if (withAccount) {
            CreditCollection account;
            account.createdAt = account.updatedAt = client->createdAt;
            appDatabase().credits().put(account);
            account.client.setValue(client);
            account.client.save();
        }
        return id;
    });
}

ProfitCollection totals()
{
    // Counts on the totals having id 1. seedTotals() leaves the id to the store and so suits a new
    // one, while SalesTestShop::reset() sets it.
    return *appDatabase().profits().get(1);
}

Product product(qint64 id)
{
    return *appDatabase().products().get(id);
}

CategoryCollection category(qint64 id)
{
    return *appDatabase().categories().get(id);
}

ClientCollection client(qint64 id)
{
    return *appDatabase().clients().get(id);
}

template<class R> QList<R> all()
{
    return appDatabase().collection<R>().getAll();
}

QList<PurchaseCollection> purchases()
{
    return all<PurchaseCollection>();
}

QList<BillingItemCollection> billingItems()
{
    return all<BillingItemCollection>();
}

QList<ZakatCollection> batches(qint64 productId)
{
    QList<ZakatCollection> result;
    // The temporary list lives until the loop ends, so matching batches can be moved out of it
    // instead of copied.
    for (ZakatCollection &batch : all<ZakatCollection>()) {
        if (batch.productId == productId)
            result.append(std::move(batch));
    }
    return result;
}

QList<QByteArray> dump()
{
    Store &store = appDatabase().store();
    const StoreReader reader(store);
    QList<QByteArray> records;
    for (int collection = 0; collection < store.collectionCount(); ++collection) {
        const auto &links = store.collectionInfo(collection).links;
        StoreCursor cursor(reader, collection);
        while (cursor.next()) {
            // Record 7 of collection 2, linked through link 0 to records 4 and 9, becomes "2:7:",
            // its bytes, then " link0:4,9,".
            QByteArray record = QByteArray::number(collection) + ':'
                + QByteArray::number(cursor.id()) + ':' + cursor.bytes().toByteArray();
            // Forward links only: each backlink is the same pair seen from the other end.
            for (int link = 0; link < int(links.size()); ++link) {
                if (!links[size_t(link)].backlinkOf.empty())
                    continue;
                // The label is written even without targets, so an empty link still shows in the
                // record.
                record += " link" + QByteArray::number(link) + ':';
                for (qint64 target :
                    reader.linkTargets(store.linkHandle(collection, link), cursor.id()))
                    record += QByteArray::number(target) + ',';
            }
            records.append(record);
        }
    }
    return records;
}

} // namespace kavorlent::test::shop

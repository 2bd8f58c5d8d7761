#pragma once

#include "appdatabase.h"

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kavorlent::bench {

// The SQLite file beside a generated shop's store, holding the same records in one
// table per record kind (links as id columns), built from the store on first use.
// Throws StoreError when it cannot be built.
QString sqliteShopPath(const QString &shopFolder);

// A product row as the pages read it (every column, texts decoded).
struct SqlProduct {
    qint64 id = 0;
    QString name;
    QString description;
    qint64 quantity = 0;
    double priceBought = 0.0;
    double priceSelling = 0.0;
    QString supplierName;
    qint64 dateAdded = 0;
    qint64 updatedAt = 0;
    QString barCode;
    double profit = 0.0;
    QString profitHistory;
    qint64 categoryId = 0;
    qint64 supplierId = 0;
    QString picture;
};

struct SqlPurchase {
    qint64 id = 0;
    QString identifier;
    double totalAmount = 0.0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    qint64 clientId = 0;
    double discount = 0.0;
    double totalPriceWdiscount = 0.0;
    qint64 purchaseStatus = 0;
    double creditProfit = 0.0;
    double amountleftTobePaid = 0.0;
    double profit = 0.0;
    qint64 creditId = 0;
};

// An open connection to the SQLite twin in WAL mode with synchronous=FULL and the
// prepared statements of the benchmarked operations. Throws StoreError.
class SqliteShop {
public:
    explicit SqliteShop(const QString &path);
    ~SqliteShop();
    SqliteShop(const SqliteShop &) = delete;
    SqliteShop &operator=(const SqliteShop &) = delete;

    // Latest updated first, up to limit.
    std::vector<SqlProduct> productsByUpdatedAt(int limit);
    // Stored order, up to limit.
    std::vector<SqlProduct> productsInStoreOrder(int limit);
    // The same as the checkout runs it: the ids of every match, the first `page` built.
    // A match: name, code or description contains the text (ASCII letter case ignored),
    // or the price bought equals the number.
    std::vector<SqlProduct> searchFirstPage(
        const QString &text, double number, int page, qint64 *found);
    std::vector<SqlProduct> productByCode(const QString &code);
    std::vector<SqlPurchase> purchasesAfter(qint64 micros);
    std::vector<SqlPurchase> purchasesBetween(qint64 lower, qint64 upper);
    qint64 count(const char *table);
    // One durable transaction: the lines, the sale, the products' quantities,
    // profits and histories, their categories' profits and the running totals.
    void recordSale(const std::vector<qint64> &productIds, qint64 now);

private:
    sqlite3_stmt *prepare(const char *sql);
    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
    sqlite3_stmt *m_byUpdatedAt, *m_inStoreOrder, *m_searchIds, *m_byId, *m_byCode, *m_after,
        *m_between, *m_productForSale, *m_insertLine, *m_linkLine, *m_updateProduct,
        *m_updateCategory, *m_totals, *m_updateTotals, *m_insertPurchase;
};

} // namespace kavorlent::bench

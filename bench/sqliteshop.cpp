/*
 * Builds an SQLite twin of a generated shop and runs the benchmarked operations on it.
 * sqliteShopPath makes the file once, under a lock: copyShop walks the store kind by kind and
 * inserts the records through Binder, and a marker file written last tells later calls that the
 * copy is whole. SqliteShop opens that file, prepares its statements in the constructor and reuses
 * them: a call binds values, steps through the rows and resets. The row readers go by column
 * position, so they must change together with the column lists that the SELECTs share.
 */
#include "sqliteshop.h"

#include "profithistory.h"
#include "query.h"
#include "storeerror.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <sqlite3.h>

namespace kavorlent::bench {

namespace {

// Column order matters: copyShop inserts with VALUES and no column names, so a column added or
// moved here needs the same change in the matching chain of binds. An INTEGER PRIMARY KEY is the
// rowid itself, which recordSale counts on when it takes ids from sqlite3_last_insert_rowid.
const char *const schema = R"(
CREATE TABLE category(id INTEGER PRIMARY KEY, name TEXT NOT NULL, created_at INTEGER,
    updated_at INTEGER, category_profit REAL);
CREATE TABLE supplier(id INTEGER PRIMARY KEY, first_name TEXT, last_name TEXT, email TEXT,
    phonenumber TEXT, created_at INTEGER, updated_at INTEGER, deleted_at INTEGER, picture TEXT);
CREATE TABLE product(id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT,
    quantity INTEGER, price_bought REAL, price_selling REAL, supplier_name TEXT,
    date_added INTEGER, updated_at INTEGER, bar_code TEXT, profit REAL, profit_history TEXT,
    category_id INTEGER REFERENCES category, supplier_id INTEGER REFERENCES supplier,
    picture TEXT);
CREATE INDEX product_bar_code ON product(bar_code);
CREATE INDEX product_updated_at ON product(updated_at);
CREATE TABLE client(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, full_name TEXT,
    email TEXT, phone_number TEXT, created_at INTEGER, updated_at INTEGER, deleted_at INTEGER);
CREATE TABLE credit(id INTEGER PRIMARY KEY, amount REAL, amount_paid REAL, amount_left REAL,
    created_at INTEGER, updated_at INTEGER, client_id INTEGER REFERENCES client);
CREATE INDEX credit_client ON credit(client_id);
CREATE TABLE purchase(id INTEGER PRIMARY KEY, identifier TEXT, total_amount REAL,
    created_at INTEGER, updated_at INTEGER, client_id INTEGER, discount REAL,
    total_price_wdiscount REAL, purchase_status INTEGER, credit_profit REAL,
    amount_left_to_be_paid REAL, profit REAL, credit_id INTEGER REFERENCES credit);
CREATE INDEX purchase_created_at ON purchase(created_at);
CREATE INDEX purchase_credit ON purchase(credit_id);
CREATE TABLE billing_item(id INTEGER PRIMARY KEY, name TEXT, price REAL, date_added INTEGER,
    updated_at INTEGER, quantity INTEGER, product_id INTEGER, bar_code TEXT,
    purchase_id INTEGER REFERENCES purchase);
CREATE INDEX billing_item_purchase ON billing_item(purchase_id);
CREATE TABLE zakat(id INTEGER PRIMARY KEY, product_id INTEGER, price REAL, quantity INTEGER,
    date_added INTEGER, updated_at INTEGER);
CREATE INDEX zakat_product ON zakat(product_id);
CREATE TABLE profit(id INTEGER PRIMARY KEY, sales REAL, profit REAL, credit REAL);
)";

// productRow reads these by number, from id at 0 to picture at 14, so both must keep the same
// order.
const char *const productColumns
    = "id, name, description, quantity, price_bought, price_selling, supplier_name, date_added, "
      "updated_at, bar_code, profit, profit_history, category_id, supplier_id, picture";
// purchaseRow reads these by number, from id at 0 to credit_id at 12.
const char *const purchaseColumns
    = "id, identifier, total_amount, created_at, updated_at, client_id, discount, "
      "total_price_wdiscount, purchase_status, credit_profit, amount_left_to_be_paid, profit, "
      "credit_id";
// The checkout search: ?1 is the LIKE pattern, ?2 the price bought.
const char *const searchCondition = "name LIKE ?1 OR bar_code LIKE ?1 OR "
                                    "abs(price_bought - ?2) <= 0.00001 OR description LIKE ?1";

// sqlite3_errmsg describes the latest call on the connection, so this has to run before anything
// else uses db. The text in `what` completes the sentence "SQLite could not ...".
[[noreturn]] void failSql(sqlite3 *db, const char *what)
{
    throw StoreError(QStringLiteral("SQLite could not %1: %2")
                         .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db))));
}

void execOn(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failSql(db, sql);
}

// Binds values in order to a statement, runs it to its end and resets it.
class Binder {
public:
    // Takes no ownership: whoever prepared the statement finalizes it. The statement must be in
    // its reset state when binding starts, as SQLite refuses to bind to one that is still running.
    Binder(sqlite3 *db, sqlite3_stmt *statement)
        : m_db(db)
        , m_statement(statement)
    {
    }
    // SQLite numbers parameters from 1, so m_at is raised before use: the first value goes to ?1,
    // the second to ?2. Each overload, those that bind NULL included, uses up exactly one
    // position.
    Binder &operator<<(qint64 value)
    {
        sqlite3_bind_int64(m_statement, ++m_at, value);
        return *this;
    }
    Binder &operator<<(double value)
    {
        sqlite3_bind_double(m_statement, ++m_at, value);
        return *this;
    }
    Binder &operator<<(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes. That is needed because utf8 is gone when
        // this operator returns, before run() steps the statement.
        sqlite3_bind_text(
            m_statement, ++m_at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Binder &operator<<(const std::optional<QString> &text)
    {
        if (!text) {
            sqlite3_bind_null(m_statement, ++m_at);
            return *this;
        }
        // The inner operator raises m_at itself; raising it here as well would leave a parameter
        // out.
        return *this << *text;
    }
    Binder &operator<<(std::optional<qint64> value)
    {
        if (!value) {
            sqlite3_bind_null(m_statement, ++m_at);
            return *this;
        }
        return *this << *value;
    }
    Binder &operator<<(std::optional<double> value)
    {
        if (!value) {
            sqlite3_bind_null(m_statement, ++m_at);
            return *this;
        }
        return *this << *value;
    }
    // For a NULL that the caller chooses, as copyShop does for a line that belongs to no sale.
    void null() { sqlite3_bind_null(m_statement, ++m_at); }
    // Times are stored as whole microseconds since the epoch, the unit in which purchasesAfter and
    // purchasesBetween take their limits.
    Binder &operator<<(DateTime value) { return *this << value.microsecondsSinceEpoch(); }
    Binder &operator<<(std::optional<DateTime> value)
    {
        if (!value) {
            sqlite3_bind_null(m_statement, ++m_at);
            return *this;
        }
        return *this << *value;
    }
    // SQLITE_DONE alone counts as success, so this suits statements that return no rows.
    // Afterwards the statement is reset, its bindings are cleared and m_at is back at 0, so the
    // next row starts again at ?1.
    void run()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            failSql(m_db, "write a row");
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_at = 0;
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
    int m_at = 0;
};

QString textColumn(sqlite3_stmt *statement, int column)
{
    // The order of the two calls matters: sqlite3_column_text may convert the value to UTF-8, and
    // sqlite3_column_bytes then gives the length of that text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // NULL becomes a null QString, which recordSale tells from a stored history with isNull.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// SQLite reads a NULL number as 0, so a product without a category comes out with categoryId 0.
SqlProduct productRow(sqlite3_stmt *s)
{
    SqlProduct p;
    p.id = sqlite3_column_int64(s, 0);
    p.name = textColumn(s, 1);
    p.description = textColumn(s, 2);
    p.quantity = sqlite3_column_int64(s, 3);
    p.priceBought = sqlite3_column_double(s, 4);
    p.priceSelling = sqlite3_column_double(s, 5);
    p.supplierName = textColumn(s, 6);
    p.dateAdded = sqlite3_column_int64(s, 7);
    p.updatedAt = sqlite3_column_int64(s, 8);
    p.barCode = textColumn(s, 9);
    p.profit = sqlite3_column_double(s, 10);
    p.profitHistory = textColumn(s, 11);
    p.categoryId = sqlite3_column_int64(s, 12);
    p.supplierId = sqlite3_column_int64(s, 13);
    p.picture = textColumn(s, 14);
    return p;
}

// NULL numbers read as 0 here too: a sale written by recordSale, which sets neither client_id nor
// credit_id, comes back with 0 in both.
SqlPurchase purchaseRow(sqlite3_stmt *s)
{
    SqlPurchase p;
    p.id = sqlite3_column_int64(s, 0);
    p.identifier = textColumn(s, 1);
    p.totalAmount = sqlite3_column_double(s, 2);
    p.createdAt = sqlite3_column_int64(s, 3);
    p.updatedAt = sqlite3_column_int64(s, 4);
    p.clientId = sqlite3_column_int64(s, 5);
    p.discount = sqlite3_column_double(s, 6);
    p.totalPriceWdiscount = sqlite3_column_double(s, 7);
    p.purchaseStatus = sqlite3_column_int64(s, 8);
    p.creditProfit = sqlite3_column_double(s, 9);
    p.amountleftTobePaid = sqlite3_column_double(s, 10);
    p.profit = sqlite3_column_double(s, 11);
    p.creditId = sqlite3_column_int64(s, 12);
    return p;
}

// Steps an already bound statement to its end and turns each row into a Row with `read`. A query
// without matches gives an empty vector, not an error.
template<class Row, class Read> std::vector<Row> rows(sqlite3 *db, sqlite3_stmt *s, Read read)
{
    std::vector<Row> result;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        result.push_back(read(s));
    // The reset comes before the check of rc, so the statement is ready for its next run and holds
    // no read open even when the loop ended in a failure.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        failSql(db, "read rows");
    return result;
}

// Walks every stored record of kind R, decoding one at a time.
template<class R, class Visit> void eachRecord(AppDatabase &database, Visit &&visit)
{
    const Collection<R> &collection = database.collection<R>();
    const StoreReader reader(collection.store());
    StoreCursor cursor(reader, collection.index());
    while (cursor.next())
        visit(collection.decode(cursor.id(), cursor.bytes()), reader);
}

// Gives the first record that `owner` links to, or nothing when the link is empty, which Binder
// then writes as NULL. It suits links to a single record, such as a product's category; a sale's
// items can be many, so copyShop reads those itself.
template<class R>
std::optional<qint64> linkTarget(const StoreReader &reader, qint64 owner, std::string_view link)
{
    const Store &store = reader.store();
    const int collection = store.collectionIndex(schemaOf<R>().name);
    const auto targets
        = reader.linkTargets(store.linkHandle(collection, detail::linkIndexOf<R>(link)), owner);
    return targets.empty() ? std::nullopt : std::optional(targets.front());
}

// Expects a database without these tables, as CREATE TABLE fails on one that exists.
void copyShop(AppDatabase &database, sqlite3 *db)
{
    execOn(db, schema);
    // One transaction holds all the inserts; without it SQLite would commit row by row, which is
    // far slower.
    execOn(db, "BEGIN");
    // The unique_ptr finalizes the old statement when `insert` is given the next one, and the last
    // when copyShop is left, also by an exception. So no statement is open when sqliteShopPath
    // closes the connection.
    const auto statement = [db](const char *sql) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            failSql(db, sql);
        return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>(s, sqlite3_finalize);
    };
    auto insert = statement("INSERT INTO category VALUES(?,?,?,?,?)");
    eachRecord<CategoryCollection>(database, [&](const CategoryCollection &c, auto &) {
        Binder b(db, insert.get());
        b << c.id.value() << c.name << c.createdAt << c.updatedAt << c.categoryProfit;
        b.run();
    });
    insert = statement("INSERT INTO supplier VALUES(?,?,?,?,?,?,?,?,?)");
    eachRecord<Supplier>(database, [&](const Supplier &s, auto &) {
        Binder b(db, insert.get());
        b << s.id.value() << s.firstName << s.lastName << s.email << s.phonenumber << s.createdAt
          << s.updatedAt << s.deletedAt << s.picture;
        b.run();
    });
    insert = statement("INSERT INTO product VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    eachRecord<Product>(database, [&](const Product &p, const StoreReader &reader) {
        Binder b(db, insert.get());
        b << p.id.value() << p.name << p.description << p.quantity << p.priceBought
          << p.priceSelling << p.supplierName << p.dateAdded << p.updatedAt << p.barCode << p.profit
          << p.profitHistory << linkTarget<Product>(reader, p.id.value(), "category")
          << linkTarget<Product>(reader, p.id.value(), "supplier") << p.picture;
        b.run();
    });
    insert = statement("INSERT INTO client VALUES(?,?,?,?,?,?,?,?)");
    eachRecord<ClientCollection>(database, [&](const ClientCollection &c, auto &) {
        Binder b(db, insert.get());
        b << c.id.value() << c.identityForClient << c.fullName << c.email << c.phoneNumber
          << c.createdAt << c.updatedAt << c.deletedAt;
        b.run();
    });
    insert = statement("INSERT INTO credit VALUES(?,?,?,?,?,?,?)");
    eachRecord<CreditCollection>(database, [&](const CreditCollection &c, const StoreReader &r) {
        Binder b(db, insert.get());
        b << c.id.value() << c.amount << c.amountPaid << c.amountLeft << c.createdAt << c.updatedAt
          << linkTarget<CreditCollection>(r, c.id.value(), "client");
        b.run();
    });
    insert = statement("INSERT INTO purchase VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto lineOwner = statement("UPDATE billing_item SET purchase_id = ? WHERE id = ?");
    std::vector<std::pair<qint64, qint64>> lineOwners;
    eachRecord<PurchaseCollection>(
        database, [&](const PurchaseCollection &p, const StoreReader &r) {
            Binder b(db, insert.get());
            b << p.id.value() << p.identifier << p.totalAmount << p.createdAt << p.updatedAt
              << p.clientId << p.discount << p.totalPriceWdiscount << p.purchaseStatus
              << p.creditProfit << p.amountleftTobePaid << p.profit
              << linkTarget<PurchaseCollection>(r, p.id.value(), "credit");
            b.run();
            const Store &store = r.store();
            const int collection = store.collectionIndex(schemaOf<PurchaseCollection>().name);
            for (qint64 line : r.linkTargets(
                     store.linkHandle(collection, detail::linkIndexOf<PurchaseCollection>("items")),
                     p.id.value()))
                lineOwners.emplace_back(line, p.id.value());
        });
    // Sorted by line id, so that the walk over the lines below can match the pairs in a single
    // pass.
    std::sort(lineOwners.begin(), lineOwners.end());
    insert = statement("INSERT INTO billing_item VALUES(?,?,?,?,?,?,?,?,?)");
    size_t owner = 0;
    eachRecord<BillingItemCollection>(database, [&](const BillingItemCollection &l, auto &) {
        while (owner < lineOwners.size() && lineOwners[owner].first < l.id.value())
            ++owner;
        Binder b(db, insert.get());
        b << l.id.value() << l.name << l.price << l.dateAdded << l.updatedAt << l.quantity
          << l.productId << l.barCode;
        if (owner < lineOwners.size() && lineOwners[owner].first == l.id.value())
            b << lineOwners[owner].second;
        else
            b.null();
        b.run();
    });
    insert = statement("INSERT INTO zakat VALUES(?,?,?,?,?,?)");
    eachRecord<ZakatCollection>(database, [&](const ZakatCollection &z, auto &) {
        Binder b(db, insert.get());
        b << z.id.value() << z.productId << z.price << z.quantity << z.dateAdded << z.updatedAt;
        b.run();
    });
    insert = statement("INSERT INTO profit VALUES(?,?,?,?)");
    eachRecord<ProfitCollection>(database, [&](const ProfitCollection &p, auto &) {
        Binder b(db, insert.get());
        b << p.id.value() << p.sales << p.profit << p.credit;
        b.run();
    });
    execOn(db, "COMMIT");
    // Run after the rows are in, so that the statistics for SQLite's query planner describe the
    // full tables.
    execOn(db, "ANALYZE");
}

} // namespace

QString sqliteShopPath(const QString &shopFolder)
{
    const QDir folder(shopFolder);
    const QString path = folder.filePath(QStringLiteral("shop.sqlite"));
    const QString marker = folder.filePath(QStringLiteral("sqlite-complete"));
    // The existence of the marker is the whole test; its content is not read. A finished copy
    // therefore costs no lock.
    if (QFile::exists(marker))
        return path;
    // lock() waits without a time limit. A second process that comes during a build stops here and
    // then finds the marker at the second check, instead of building over the first one's file.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        throw StoreError(QStringLiteral("The lock of %1 could not be taken.").arg(path));
    if (QFile::exists(marker))
        return path;
    // Leftovers of a build that stopped before its marker are removed, as the schema could not be
    // created over them.
    for (const char *suffix : { "", "-wal", "-shm" })
        QFile::remove(path + QLatin1String(suffix));

    AppDatabase &database = AppDatabase::open(shopFolder, QStringLiteral("default"));
    sqlite3 *db = nullptr;
    try {
        // A failed sqlite3_open usually still gives a handle, which holds the message that failSql
        // reads and must be closed in the catch block. sqlite3_close does nothing when the handle
        // is null.
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
            failSql(db, "create the file");
        execOn(db, "PRAGMA journal_mode=WAL");
        copyShop(database, db);
        // Closing the last connection moves the write-ahead log into the main file, so shop.sqlite
        // can be copied on its own.
        sqlite3_close(db);
    } catch (...) {
        sqlite3_close(db);
        AppDatabase::close(QStringLiteral("default"));
        throw;
    }
    AppDatabase::close(QStringLiteral("default"));
    // The marker comes after the commit and the close, so a build cut short leaves none and the
    // next call starts afresh.
    QFile done(marker);
    if (!done.open(QIODevice::WriteOnly))
        throw StoreError(QStringLiteral("%1 could not be written.").arg(marker));
    return path;
}

SqliteShop::SqliteShop(const QString &path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(m_db);
        throw StoreError(QStringLiteral("SQLite could not open %1.").arg(path));
    }
    try {
        exec("PRAGMA journal_mode=WAL");
        // WAL mode stays with the file, but synchronous belongs to the connection and has to be
        // set at each opening. FULL syncs the log at every commit, which makes a sale durable.
        exec("PRAGMA synchronous=FULL");
        const QByteArray product = productColumns;
        const QByteArray purchase = purchaseColumns;
        m_byUpdatedAt
            = prepare("SELECT " + product + " FROM product ORDER BY updated_at DESC LIMIT ?");
        m_inStoreOrder = prepare("SELECT " + product + " FROM product ORDER BY id LIMIT ?");
        // Fetches ids alone: counting the matches needs the whole walk, but full rows are needed
        // just for the page shown.
        m_searchIds = prepare("SELECT id FROM product WHERE " + QByteArray(searchCondition));
        m_byId = prepare("SELECT " + product + " FROM product WHERE id = ?");
        // The schema does not make bar_code unique, so LIMIT 1 holds the result to one row.
        m_byCode = prepare("SELECT " + product + " FROM product WHERE bar_code = ? LIMIT 1");
        m_after = prepare("SELECT " + purchase + " FROM purchase WHERE created_at > ?");
        m_between
            = prepare("SELECT " + purchase + " FROM purchase WHERE created_at BETWEEN ? AND ?");
        m_productForSale = prepare("SELECT price_bought, price_selling, quantity, profit, "
                                   "profit_history, category_id FROM product WHERE id = ?");
        // ?1 is the product and ?2 the time. For an unknown product the SELECT is empty, so no
        // line is inserted and no error is raised; recordSale notices when it reads the product
        // next.
        m_insertLine = prepare("INSERT INTO billing_item(name, price, date_added, updated_at, "
                               "quantity, product_id, bar_code) "
                               "SELECT name, price_selling, ?2, ?2, 1, id, bar_code "
                               "FROM product WHERE id = ?1");
        m_linkLine = prepare("UPDATE billing_item SET purchase_id = ? WHERE id >= ?");
        m_updateProduct = prepare(
            "UPDATE product SET quantity = ?, profit = ?, profit_history = ? WHERE id = ?");
        // In SQL, NULL plus a number is NULL, so a category whose profit was never set has to
        // count as 0.
        m_updateCategory = prepare("UPDATE category SET category_profit = "
                                   "coalesce(category_profit, 0) + ? WHERE id = ?");
        m_totals = prepare("SELECT sales, profit FROM profit WHERE id = 1");
        m_updateTotals = prepare("UPDATE profit SET sales = ?, profit = ? WHERE id = 1");
        // A plain ? takes the next number, so the first two are ?1 and ?2 and four values are
        // bound: identifier, total, time and profit. The total fills both amount columns because
        // the discount is 0.
        m_insertPurchase = prepare(
            "INSERT INTO purchase(identifier, total_amount, created_at, updated_at, discount, "
            "total_price_wdiscount, purchase_status, credit_profit, amount_left_to_be_paid, "
            "profit) VALUES(?, ?, ?3, ?3, 0, ?2, 3, 0, 0, ?4)");
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor threw, so the statements
        // prepared so far are finalized here.
        for (sqlite3_stmt *statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
        throw;
    }
}

SqliteShop::~SqliteShop()
{
    // The statements go first, as sqlite3_close refuses a connection that still has some open.
    for (sqlite3_stmt *statement : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

// The statement is entered in m_statements, which owns it; the m_ pointers set in the constructor
// merely refer to it. SQLITE_PREPARE_PERSISTENT tells SQLite that it will be kept and reused.
sqlite3_stmt *SqliteShop::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
        != SQLITE_OK)
        failSql(m_db, sql);
    m_statements.push_back(statement);
    return statement;
}

void SqliteShop::exec(const char *sql)
{
    execOn(m_db, sql);
}

std::vector<SqlProduct> SqliteShop::productsByUpdatedAt(int limit)
{
    sqlite3_bind_int(m_byUpdatedAt, 1, limit);
    return rows<SqlProduct>(m_db, m_byUpdatedAt, productRow);
}

std::vector<SqlProduct> SqliteShop::productsInStoreOrder(int limit)
{
    sqlite3_bind_int(m_inStoreOrder, 1, limit);
    return rows<SqlProduct>(m_db, m_inStoreOrder, productRow);
}

std::vector<SqlProduct> SqliteShop::searchFirstPage(
    const QString &text, double number, int page, qint64 *found)
{
    const QByteArray pattern = '%' + text.toUtf8() + '%';
    sqlite3_bind_text(m_searchIds, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(m_searchIds, 2, number);
    const std::vector<qint64> ids = rows<qint64>(
        m_db, m_searchIds, [](sqlite3_stmt *s) { return qint64(sqlite3_column_int64(s, 0)); });
    *found = qint64(ids.size());
    std::vector<SqlProduct> products;
    for (size_t i = 0; i < ids.size() && i < size_t(page); ++i) {
        // The id is the primary key, so this gives at most one row, and the products keep the
        // order in which the ids were found.
        sqlite3_bind_int64(m_byId, 1, ids[i]);
        for (SqlProduct &product : rows<SqlProduct>(m_db, m_byId, productRow))
            products.push_back(std::move(product));
    }
    return products;
}

std::vector<SqlProduct> SqliteShop::productByCode(const QString &code)
{
    const QByteArray utf8 = code.toUtf8();
    sqlite3_bind_text(m_byCode, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return rows<SqlProduct>(m_db, m_byCode, productRow);
}

// The limit itself is left out: a sale made exactly at `micros` is not returned.
std::vector<SqlPurchase> SqliteShop::purchasesAfter(qint64 micros)
{
    sqlite3_bind_int64(m_after, 1, micros);
    return rows<SqlPurchase>(m_db, m_after, purchaseRow);
}

// BETWEEN includes both ends. A sale at moment 100 is in purchasesBetween(50, 100) but not in
// purchasesAfter(100), so two ranges that meet share no sale.
std::vector<SqlPurchase> SqliteShop::purchasesBetween(qint64 lower, qint64 upper)
{
    sqlite3_bind_int64(m_between, 1, lower);
    sqlite3_bind_int64(m_between, 2, upper);
    return rows<SqlPurchase>(m_db, m_between, purchaseRow);
}

qint64 SqliteShop::count(const char *table)
{
    // A table name cannot be a bound parameter, so it becomes part of the SQL and the statement is
    // prepared anew at each call. The result is -1 if the count gives no row.
    const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        failSql(m_db, "count");
    const qint64 total
        = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return total;
}

void SqliteShop::recordSale(const std::vector<qint64> &productIds, qint64 now)
{
    // IMMEDIATE takes the write lock at once, so no other connection can change the totals and
    // products between their reading and their updating here.
    exec("BEGIN IMMEDIATE");
    try {
        qint64 firstLine = -1;
        double total = 0.0, saleProfit = 0.0, sales = 0.0, profit = 0.0;
        if (sqlite3_step(m_totals) != SQLITE_ROW)
            failSql(m_db, "read the totals");
        sales = sqlite3_column_double(m_totals, 0);
        profit = sqlite3_column_double(m_totals, 1);
        sqlite3_reset(m_totals);
        // A product is read after the updates of the previous round, so an id listed twice lowers
        // the quantity by two and gets two history entries.
        for (qint64 id : productIds) {
            Binder line(m_db, m_insertLine);
            line << id << now;
            line.run();
            if (firstLine < 0)
                firstLine = sqlite3_last_insert_rowid(m_db);
            sqlite3_bind_int64(m_productForSale, 1, id);
            if (sqlite3_step(m_productForSale) != SQLITE_ROW)
                failSql(m_db, "read a product");
            const double bought = sqlite3_column_double(m_productForSale, 0);
            const double selling = sqlite3_column_double(m_productForSale, 1);
            const qint64 quantity = sqlite3_column_int64(m_productForSale, 2);
            const double productProfit = sqlite3_column_double(m_productForSale, 3);
            const QString history = textColumn(m_productForSale, 4);
            const qint64 category = sqlite3_column_int64(m_productForSale, 5);
            // The row's values are gone after the reset, so they are copied out above it.
            sqlite3_reset(m_productForSale);
            // Bought at 6 and sold at 10, a product adds 4 to its own profit, its category's, the
            // sale's and the running total, and 10 to the sale's amount and the running sales.
            const double lineProfit = selling - bought;
            total += selling;
            saleProfit += lineProfit;
            sales += selling;
            profit += lineProfit;
            Binder update(m_db, m_updateProduct);
            update << quantity - 1 << productProfit + lineProfit
                   << appendProfitHistory(history.isNull() ? std::nullopt : std::optional(history),
                          { DateTime::fromMicrosecondsSinceEpoch(now), lineProfit })
                   << id;
            update.run();
            Binder categoryUpdate(m_db, m_updateCategory);
            categoryUpdate << lineProfit << category;
            categoryUpdate.run();
        }
        Binder totals(m_db, m_updateTotals);
        totals << sales << profit;
        totals.run();
        Binder purchase(m_db, m_insertPurchase);
        purchase << QStringLiteral("%1").arg(now) << total << now << saleProfit;
        purchase.run();
        Binder link(m_db, m_linkLine);
        // The sale's id is known only now, so its lines were inserted without one. New rows get
        // ids above the highest present, so `id >= firstLine` picks this sale's lines: five lines
        // starting at 501 are 501 to 505.
        link << sqlite3_last_insert_rowid(m_db) << firstLine;
        link.run();
        exec("COMMIT");
    } catch (...) {
        // The result of the rollback is ignored, so that the caller gets the error that caused it.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace kavorlent::bench

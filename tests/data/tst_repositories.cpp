/*
 * Runs the repositories against a real store in a temporary place and checks what can be read back
 * afterwards. `init` gives each test, and each row of a data-driven one, a new database and a
 * clock stopped at `now`; `cleanup` undoes both. Repositories built without an argument work on
 * that shared database, so a test can make a new one for each call and still see earlier writes.
 * Expected ids follow the order of adding, from 1, unless a test sets an id itself.
 */
#include "billingitemrepository.h"
#include "categoryrepository.h"
#include "clientrepository.h"
#include "creditrepository.h"
#include "productrepository.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "recordids.h"
#include "storeinforepository.h"
#include "supplierinvoicerepository.h"
#include "supplierrepository.h"
#include "temporarydatabase.h"
#include "zakatrepository.h"

#include <QTest>

using namespace kavorlent;
using kavorlent::test::ids;

namespace {

// Microseconds since the epoch. Ages and offsets in the tests are counted from this one value, so
// a limit can be tested to the microsecond without time passing between storing and querying.
const DateTime now = DateTime::fromMicrosecondsSinceEpoch(1717243200000000);

// The name doubles as the bar code, so a test can look the product up by the text it passed in.
Product makeProduct(const QString &name, DateTime when = now)
{
    Product product;
    product.name = name;
    product.barCode = name;
    product.supplierName = QStringLiteral("Ali");
    product.dateAdded = product.updatedAt = when;
    return product;
}

Supplier makeSupplier(const QString &name)
{
    Supplier supplier;
    supplier.firstName = name;
    supplier.createdAt = now;
    return supplier;
}

} // namespace

class TestRepositories : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recentLinesWindow_data();
    void recentLinesWindow();
    void salePeriods_data();
    void salePeriods();
    void totalsAreReadByIdOneOnly();
    void batchesComeEarliestFirst();
    void productAddAndLatest();
    void productUpdateWritesOnlyChangedLinks();
    void creditUpdateStoresAccountAndNewSaleTogether();
    void failingStepStoresNothing();
    void failingStepInJoinedTransactionLeavesStoreUnchanged();
    void lookupsAndOrders();

private:
    // Held by pointer so that `cleanup` can destroy the database of one test before `init` builds
    // the next.
    std::unique_ptr<TemporaryDatabase> m_temp;
};

// Qt Test calls this before every test function and every data row, so ids restart at 1 and no row
// sees the records of another.
void TestRepositories::init()
{
    m_temp = std::make_unique<TemporaryDatabase>();
    Clock::setFixedNow(now);
}

void TestRepositories::cleanup()
{
    Clock::setFixedNow(std::nullopt);
    m_temp.reset();
}

void TestRepositories::recentLinesWindow_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("recent");
    const qint64 hour = microsecondsPerHour;
    // The old end of the window is excluded: a line aged exactly 3 hours is out, one a microsecond
    // younger is in.
    QTest::newRow("exactly 3 hours") << 3 * hour << false;
    QTest::newRow("a microsecond less") << 3 * hour - 1 << true;
    QTest::newRow("2 hours 59 minutes") << 3 * hour - 60 * microsecondsPerSecond << true;
    QTest::newRow("just now") << qint64(0) << true;
}

void TestRepositories::recentLinesWindow()
{
    QFETCH(qint64, age);
    QFETCH(bool, recent);
    QList<BillingItemCollection> lines(2);
    lines[0].dateAdded = now.addMicroseconds(-age);
    // Four hours old, so outside the window in every row. It gets id 2, and the expected list is
    // {1} or empty, so a missing age limit would show up as an extra 2.
    lines[1].dateAdded = now.addMicroseconds(-4 * microsecondsPerHour);
    BillingItemRepository().addAll(lines);
    QCOMPARE(
        ids(BillingItemRepository().getRecent()), recent ? QList<qint64> { 1 } : QList<qint64> {});
}

void TestRepositories::salePeriods_data()
{
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("since");
    QTest::addColumn<bool>("previous");
    const qint64 day = microsecondsPerDay;
    QTest::newRow("a microsecond under a day") << day - 1 << true << false;
    // A sale aged exactly one day belongs to the previous period only, so the two periods meet
    // without counting it twice. The far end, two days, is still included; one microsecond more is
    // in neither.
    QTest::newRow("exactly a day") << day << false << true;
    QTest::newRow("exactly two days") << 2 * day << false << true;
    QTest::newRow("a microsecond over two days") << 2 * day + 1 << false << false;
}

void TestRepositories::salePeriods()
{
    QFETCH(qint64, age);
    QFETCH(bool, since);
    QFETCH(bool, previous);
    PurchaseCollection sale;
    sale.createdAt = now.addMicroseconds(-age);
    PurchaseRepository().add(sale);
    QCOMPARE(PurchaseRepository().getSince(1).size(), since ? 1 : 0);
    QCOMPARE(PurchaseRepository().getPreviousPeriod(1).size(), previous ? 1 : 0);
}

void TestRepositories::totalsAreReadByIdOneOnly()
{
    QVERIFY(!ProfitRepository().getTotals());
    ProfitCollection totals;
    // An id set by the caller is kept. The totals are then stored and listed, yet `getTotals`
    // finds nothing, because it reads record 1 and not simply the first record there is.
    totals.id = 2;
    totals.sales = 5.0;
    ProfitRepository().add(totals);
    QVERIFY(!ProfitRepository().getTotals());
    QCOMPARE(ids(ProfitRepository().getAll()), (QList<qint64> { 2 }));

    // A second database open beside the default one, so it has to be passed to each repository.
    // Its first record gets id 1, which `add` writes back into `seed`; the update therefore hits
    // the same record and `getTotals` finds 12.5.
    TemporaryDatabase fresh(QStringLiteral("fresh"));
    ProfitCollection seed;
    ProfitRepository(fresh.database()).add(seed);
    seed.sales = 12.5;
    ProfitRepository(fresh.database()).update(seed);
    QCOMPARE(ProfitRepository(fresh.database()).getTotals()->sales, 12.5);
}

void TestRepositories::batchesComeEarliestFirst()
{
    // The offsets get ids 1 to 4 in this order. Sorted by date they run -3, 0, 5, 9, which is ids
    // 2, 4, 1, 3.
    for (qint64 offset : { 5, -3, 9, 0 }) {
        ZakatCollection batch;
        batch.productId = 7;
        batch.dateAdded = now.addSecs(offset);
        ZakatRepository().add(batch);
    }
    ZakatCollection other;
    other.productId = 8;
    ZakatRepository().add(other);
    QCOMPARE(ids(ZakatRepository().getBatchesOfProduct(7)), (QList<qint64> { 2, 4, 1, 3 }));
    QVERIFY(ZakatRepository().getBatchesOfProduct(99).isEmpty());
}

void TestRepositories::productAddAndLatest()
{
    Product older = makeProduct("older", now.addSecs(-60));
    ProductRepository().add(older);
    Product product = makeProduct("new");
    Product &added = ProductRepository().add(product);
    // `add` returns the caller's own object, not a copy, so the id it assigned is visible through
    // both names.
    QCOMPARE(&added, &product);
    QCOMPARE(product.id.value(), 2);
    QCOMPARE(ProductRepository().getLatest()->id.value(), product.id.value());
    QCOMPARE(ProductRepository().count(), 2);
}

void TestRepositories::productUpdateWritesOnlyChangedLinks()
{
    Supplier first = makeSupplier("first"), second = makeSupplier("second");
    SupplierRepository().add(first);
    SupplierRepository().add(second);
    Product product = makeProduct("tea");
    product.supplier.setValue(first);
    ProductRepository().add(product);

    // Read twice, as two pages would: one changes the supplier, the other only the name.
    Product fromList = ProductRepository().getAll().first();
    Product stale = *ProductRepository().getById(product.id);
    QCOMPARE(fromList.supplier.value()->firstName, QStringLiteral("first"));
    fromList.supplier.setValue(second);
    ProductRepository().update(fromList);
    // `stale` was read before the supplier changed and never touched its own supplier link. Its
    // update stores the new name but must leave the link alone, or the product would fall back to
    // the first supplier.
    stale.name = QStringLiteral("green tea");
    ProductRepository().update(stale);

    Product stored = *ProductRepository().getById(product.id);
    QCOMPARE(stored.name, QStringLiteral("green tea"));
    QCOMPARE(stored.supplier.value()->firstName, QStringLiteral("second"));
    // The suppliers' product lists are the other side of the same link, so moving the product
    // empties one and fills the other.
    QCOMPARE(appDatabase().suppliers().get(first.id)->products.size(), 0);
    QCOMPARE(appDatabase().suppliers().get(second.id)->products.size(), 1);
}

void TestRepositories::creditUpdateStoresAccountAndNewSaleTogether()
{
    ClientCollection client;
    ClientRepository().add(client);
    CreditCollection account;
    account.client.setValue(client);
    CreditRepository().add(account);
    PurchaseCollection sale;
    PurchaseRepository().add(sale);

    CreditCollection stored = *CreditRepository().getById(account.id);
    stored.amount = 150.0;
    // The sale is attached from the account's side, and a single `update` has to store both the
    // amount and this link. Reading the sale back then leads to the account with 150.0.
    stored.purchases.add(sale);
    CreditRepository().update(stored);

    const PurchaseCollection read = *PurchaseRepository().getByIdentifier(QString());
    QCOMPARE(read.credit.value()->id.value(), account.id.value());
    QCOMPARE(read.credit.value()->amount, 150.0);
    QCOMPARE(ClientRepository().getById(client.id)->credit.value()->id.value(), account.id.value());
}

void TestRepositories::failingStepStoresNothing()
{
    // The sale's lines were never saved: its items link cannot be stored, and so
    // neither is the sale.
    PurchaseCollection sale;
    BillingItemCollection unsaved;
    sale.items.add(unsaved);
    QVERIFY_THROWS_EXCEPTION(StoreError, PurchaseRepository().add(sale));
    // The id given during the failed save is taken back, so the object can be added again as a new
    // record.
    QVERIFY(!sale.id.isAssigned());
    QCOMPARE(PurchaseRepository().count(), 0);
}

void TestRepositories::failingStepInJoinedTransactionLeavesStoreUnchanged()
{
    Product product = makeProduct("tea");
    product.quantity = 10;
    ProductRepository().add(product);
    ProfitCollection totals;
    ProfitRepository().add(totals);

    // One user action: lines, stock, totals, sale; the sale's save fails last.
    QVERIFY_THROWS_EXCEPTION(StoreError, appDatabase().write([&] {
        QList<BillingItemCollection> lines(1);
        lines[0].product.setValue(product);
        BillingItemRepository().addAll(lines);
        product.quantity -= 1;
        ProductRepository().update(product);
        totals.sales += 20.0;
        ProfitRepository().update(totals);
        PurchaseCollection sale;
        sale.items.add(lines[0]);
        sale.items.add(BillingItemCollection()); // never saved
        PurchaseRepository().add(sale);
    }));
    QCOMPARE(ProductRepository().getById(product.id)->quantity, 10);
    QCOMPARE(ProfitRepository().getTotals()->sales, 0.0);
    QCOMPARE(BillingItemQuery().count(), 0);
    QCOMPARE(PurchaseRepository().count(), 0);
}

void TestRepositories::lookupsAndOrders()
{
    Product code = makeProduct("Ab-1");
    ProductRepository().add(code);
    QCOMPARE(ProductRepository().getByBarcode("Ab-1")->id.value(), code.id.value());
    // Bar codes are matched with case: "ab-1" does not find "Ab-1".
    QVERIFY(!ProductRepository().getByBarcode("ab-1"));

    // Ids 1, 2, 3 go to minutes 1, 3, 2. Newest first therefore gives 2, 3, 1 for clients and
    // suppliers, and profits of 10, 30, 20 give the same order for categories, highest first.
    // Invoices come in id order.
    for (int minutes : { 1, 3, 2 }) {
        ClientCollection client;
        client.createdAt = now.addSecs(60 * minutes);
        ClientRepository().add(client);
        Supplier supplier = makeSupplier(QString::number(minutes));
        supplier.createdAt = client.createdAt;
        SupplierRepository().add(supplier);
        CategoryCollection category;
        category.categoryProfit = minutes * 10.0;
        CategoryRepository().add(category);
        RecepieCollection invoice;
        SupplierInvoiceRepository().add(invoice);
    }
    QCOMPARE(ids(ClientRepository().getAll()), (QList<qint64> { 2, 3, 1 }));
    QCOMPARE(ids(SupplierRepository().getAll()), (QList<qint64> { 2, 3, 1 }));
    QCOMPARE(ids(CategoryRepository().getAll()), (QList<qint64> { 2, 3, 1 }));
    QCOMPARE(ids(SupplierInvoiceRepository().getAll()), (QList<qint64> { 1, 2, 3 }));
    QCOMPARE(ClientRepository().count(), 3);
    QCOMPARE(SupplierRepository().count(), 3);

    // The first category is id 2, with the highest profit. Removing it must also clear the link of
    // the product that was just put into it.
    CategoryCollection doomed = CategoryRepository().getAll().first();
    code.category.setValue(doomed);
    ProductRepository().update(code);
    CategoryRepository().remove(doomed);
    QCOMPARE(ids(CategoryRepository().getAll()), (QList<qint64> { 3, 1 }));
    QVERIFY(!ProductRepository().getById(code.id)->category.hasValue());

    StoreCollection shop;
    shop.storeName = QStringLiteral("Kavorlent");
    StoreInfoRepository().add(shop);
    shop.storeAddress = QStringLiteral("Rue 1");
    // `shop` carries its id from `add`, so this overwrites the one record instead of adding a
    // second.
    StoreInfoRepository().update(shop);
    QCOMPARE(StoreInfoRepository().getAll().size(), 1);
    QCOMPARE(StoreInfoRepository().getAll().first().storeAddress, shop.storeAddress);
}

// No test needs a window, so the program runs without a GUI application object. The moc file is
// included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestRepositories)
#include "tst_repositories.moc"

// Sales list and deletion: what deleting a sale takes back, the sales that cannot be
// deleted, a deletion failing half-way, and the purchases page's holder (paging,
// search, rows dropped after a deletion).
#include "appdatabase.h"
#include "clock.h"
#include "creditservice.h"
#include "ledgerfixture.h"
#include "purchaseprovider.h"
#include "salesservice.h"
#include "salesteps.h"
#include "storeerror.h"
#include "temporarydatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kavorlent;
namespace shop = kavorlent::test::shop;
namespace ledger = kavorlent::test::ledger;

// Drives sales, credit payments and deletions against a temporary database and compares the stored
// figures before and after. Each test sells through m_checkout, sometimes changes a price or pays
// an account, then deletes the sale through SalesService or the page's PurchaseProvider. The
// expected amounts follow from the prices, stock and category profits that init() seeds, so
// changing a seed changes the figures in many tests. init() and cleanup() run around every test
// and every data row, so sale and account numbers start again from 1 each time.
class PurchasesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deletingAPaidSaleTakesBackWhatItBooked_data();
    void deletingAPaidSaleTakesBackWhatItBooked();
    void saleWithSomethingLeftIsNotDeleted();
    void clearedCreditSaleLeavesItsAccount();
    void creditSaleIsTakenBackAsBookedAfterAPriceChange_data();
    void creditSaleIsTakenBackAsBookedAfterAPriceChange();
    void failureHalfWayWritesNothing();
    void pagesReadTheMostRecentlyUpdatedFirst();
    void searchFindsCreditSalesByClient_data();
    void searchFindsCreditSalesByClient();
    void deletedSaleLeavesBothLists();

private:
    // Declared before m_checkout: members are destroyed in reverse order, so the database outlives
    // the checkout even without cleanup().
    std::unique_ptr<TemporaryDatabase> m_database;
    std::unique_ptr<CheckoutProvider> m_checkout;
    qint64 m_dairy = 0;
    qint64 m_bakery = 0;
    qint64 m_milk = 0; // bought 100, sold 150
    qint64 m_bread = 0; // bought 50, sold 80
    qint64 m_client = 0;
};

// The clock is fixed first, so whatever the seeding stamps carries the same time, and the database
// must exist before the shop helpers write to it.
void PurchasesTest::init()
{
    Clock::setFixedNow(DateTime::fromLocal(QDate(2025, 3, 5), QTime(14, 5, 9)));
    m_database = std::make_unique<TemporaryDatabase>();
    shop::seedTotals();
    m_dairy = shop::addCategory(QStringLiteral("Dairy"));
    // Bakery starts with a profit of 5 already booked, so a deletion that reset the category to 0
    // instead of subtracting its share would be noticed.
    m_bakery = shop::addCategory(QStringLiteral("Bakery"), 5.0);
    m_milk
        = shop::addProduct(QStringLiteral("Milk"), QStringLiteral("M-1"), 100, 150, 100, m_dairy);
    m_bread
        = shop::addProduct(QStringLiteral("Bread"), QStringLiteral("B-1"), 50, 80, 100, m_bakery);
    // The first client, whose account gets number 1; the search test counts on that.
    m_client = shop::addClient(QStringLiteral("Amina Benali"));
    m_checkout = std::make_unique<CheckoutProvider>(nullptr);
}

// Qt Test also calls this after a failed check. The hook goes first because the one set in
// failureHalfWayWritesNothing() refers to a local variable of that test. The checkout goes before
// the database it sells into.
void PurchasesTest::cleanup()
{
    setSaleStepHook({});
    m_checkout.reset();
    m_database.reset();
    Clock::setFixedNow(std::nullopt);
}

void PurchasesTest::deletingAPaidSaleTakesBackWhatItBooked_data()
{
    QTest::addColumn<double>("newMilkPrice");
    QTest::newRow("prices unchanged") << 150.0;
    // Taken back from the sale's own figures, not from today's prices.
    QTest::newRow("after a price rise") << 190.0;
}

void PurchasesTest::deletingAPaidSaleTakesBackWhatItBooked()
{
    QFETCH(double, newMilkPrice);
    // An earlier sale stays booked: only the deleted one comes off.
    QVERIFY(ledger::sell(*m_checkout, { { m_milk, 1 } }));
    const ProfitCollection before = shop::totals();
    const double dairyBefore = *shop::category(m_dairy).categoryProfit;
    const double bakeryBefore = *shop::category(m_bakery).categoryProfit;
    const double milkBefore = shop::product(m_milk).profit;

    const qint64 sale = ledger::sell(*m_checkout, { { m_milk, 2 }, { m_bread, 1 } });
    QVERIFY(sale);
    QCOMPARE(shop::totals().sales, before.sales + 380.0);
    // Read after the sale, because put() is given the whole product and an older copy would bring
    // back the earlier stock and profit. In the second row a deletion using today's margin would
    // take off 2 x 90 = 180 instead of the booked 2 x 50 = 100, leaving milk's profit at -30
    // instead of 50.
    Product milk = shop::product(m_milk);
    milk.priceSelling = newMilkPrice;
    appDatabase().write([&] { appDatabase().products().put(milk); });

    // Held by value, so the same sale can be handed over again once its record is gone.
    const PurchaseCollection stored = ledger::purchase(sale);
    QCOMPARE(SalesService().deletePurchase(stored), PurchaseDeletion::Deleted);

    const ProfitCollection after = shop::totals();
    QCOMPARE(after.sales, before.sales);
    QCOMPARE(after.profit, before.profit);
    QCOMPARE(after.credit, before.credit);
    QVERIFY(!appDatabase().purchases().get(sale));
    // The one line left belongs to the earlier sale; both lines of the deleted sale went with it.
    QCOMPARE(shop::billingItems().size(), 1);
    // The products keep their stock; each product and category loses exactly what the
    // sale's lines gave it, whatever today's margins are.
    QCOMPARE(shop::product(m_milk).quantity, 97);
    QCOMPARE(shop::product(m_bread).quantity, 99);
    QCOMPARE(shop::product(m_milk).profit, milkBefore);
    QCOMPARE(shop::product(m_bread).profit, 0.0);
    QCOMPARE(*shop::category(m_dairy).categoryProfit, dairyBefore);
    QCOMPARE(*shop::category(m_bakery).categoryProfit, bakeryBefore);

    // A second deletion of the same sale changes nothing.
    const QList<QByteArray> once = shop::dump();
    QCOMPARE(SalesService().deletePurchase(stored), PurchaseDeletion::AlreadyDeleted);
    QCOMPARE(shop::dump(), once);
}

// Paying 79.5 of 80 leaves 0.5 open, and even that small rest must block the deletion. The equal
// dumps show that the refusal comes without any write.
void PurchasesTest::saleWithSomethingLeftIsNotDeleted()
{
    const qint64 sale
        = ledger::sell(*m_checkout, { { m_bread, 1 } }, QStringLiteral("79.5"), m_client);
    QVERIFY(sale);
    const QList<QByteArray> before = shop::dump();
    QCOMPARE(SalesService().deletePurchase(ledger::purchase(sale)), PurchaseDeletion::HasCredit);
    QCOMPARE(shop::dump(), before);
}

// Two sales share one account: 150 + 80 = 230 owed, 30 paid, 200 left. Clearing and deleting the
// bread sale must remove its 80 from both the amount and the paid side, and leave the unpaid milk
// sale as it was.
void PurchasesTest::clearedCreditSaleLeavesItsAccount()
{
    const qint64 kept = ledger::sell(*m_checkout, { { m_milk, 1 } }, QStringLiteral("0"), m_client);
    const qint64 sale
        = ledger::sell(*m_checkout, { { m_bread, 1 } }, QStringLiteral("30"), m_client);
    QVERIFY(kept && sale);
    CreditCollection account = ledger::account(m_client);
    std::vector<std::shared_ptr<PurchaseCollection>> sales = account.purchases.members();
    // 50 clears the bread sale's rest and nothing of the milk sale.
    CreditService().applyPayment(account.id.value(), sales, 50.0);
    QCOMPARE(ledger::purchase(sale).purchaseStatus, 3);
    // The bread line's profit of 30 reached its category once: 30/80 of it at the checkout,
    // the rest at the clearing.
    QCOMPARE(*shop::category(m_bakery).categoryProfit, 5.0 + 30.0);
    QCOMPARE(shop::product(m_bread).profit, 30.0);

    QCOMPARE(SalesService().deletePurchase(ledger::purchase(sale)), PurchaseDeletion::Deleted);
    const CreditCollection after = ledger::account(m_client);
    QCOMPARE(after.amount, 150.0);
    QCOMPARE(after.amountPaid, 0.0);
    QCOMPARE(after.amountLeft, 150.0);
    QCOMPARE(ledger::account(m_client).purchases.size(), 1);
    const ProfitCollection totals = shop::totals();
    // The open milk sale counts under credit only: with nothing paid, it adds neither sales nor
    // profit to the totals.
    QCOMPARE(totals.sales, 0.0);
    QCOMPARE(totals.credit, 150.0);
    QCOMPARE(totals.profit, 0.0);
    QCOMPARE(shop::product(m_bread).profit, 0.0);
    QCOMPARE(*shop::category(m_bakery).categoryProfit, 5.0);
}

void PurchasesTest::creditSaleIsTakenBackAsBookedAfterAPriceChange_data()
{
    QTest::addColumn<QString>("paidAtCheckout");
    QTest::addColumn<bool>("clear");
    // Milk x2 bought 100, sold 150: 300, profit 100; then sold 190 (profit 180).
    QTest::newRow("part paid, cleared after the change") << QStringLiteral("100") << true;
    QTest::newRow("nothing paid, cleared after the change") << QStringLiteral("0") << true;
    // Its profit still waits for a payment: only the category got its share.
    QTest::newRow("paid in full, not cleared yet") << QStringLiteral("all") << false;
}

void PurchasesTest::creditSaleIsTakenBackAsBookedAfterAPriceChange()
{
    QFETCH(QString, paidAtCheckout);
    QFETCH(bool, clear);
    // A paid sale beforehand gives milk a profit of 50 and bread 30, so the deletion has to come
    // back to these figures and not merely to zero.
    QVERIFY(ledger::sell(*m_checkout, { { m_milk, 1 }, { m_bread, 1 } }));
    // Compared as text with six significant digits, so tiny rounding differences from adding and
    // subtracting shares do not count.
    const QList<QByteArray> productsBefore = { QByteArray::number(shop::product(m_milk).profit),
        QByteArray::number(shop::product(m_bread).profit) };
    const ProfitCollection before = shop::totals();
    const double dairyBefore = *shop::category(m_dairy).categoryProfit;

    const qint64 sale = ledger::sell(*m_checkout, { { m_milk, 2 } }, paidAtCheckout, m_client);
    QVERIFY(sale);
    Product milk = shop::product(m_milk);
    milk.priceSelling = 190;
    appDatabase().write([&] { appDatabase().products().put(milk); });
    if (clear) {
        CreditCollection account = ledger::account(m_client);
        auto sales = account.purchases.members();
        // The account holds just this sale, so paying all that is left (200 or 300, depending on
        // the row) clears it.
        CreditService().applyPayment(account.id.value(), sales, account.amountLeft);
        // Cleared at today's margin: product and category hold the line's 180 once,
        // the totals the 100 parked at the sale.
        QCOMPARE(shop::product(m_milk).profit, 50.0 + 180.0);
        QCOMPARE(*shop::category(m_dairy).categoryProfit, dairyBefore + 180.0);
        QCOMPARE(shop::totals().profit, before.profit + 100.0);
    }

    // In the cleared rows the deletion must take 180 from the product and the category but 100
    // from the totals. No single margin gives both, so each figure has to be undone by what was
    // really booked to it.
    QCOMPARE(SalesService().deletePurchase(ledger::purchase(sale)), PurchaseDeletion::Deleted);
    QCOMPARE(QList<QByteArray>({ QByteArray::number(shop::product(m_milk).profit),
                 QByteArray::number(shop::product(m_bread).profit) }),
        productsBefore);
    QCOMPARE(*shop::category(m_dairy).categoryProfit, dairyBefore);
    const ProfitCollection after = shop::totals();
    QCOMPARE(after.sales, before.sales);
    QCOMPARE(after.profit, before.profit);
    QCOMPARE(after.credit, before.credit);
    const CreditCollection account = ledger::account(m_client);
    // The account itself stays, with its amounts back at zero.
    QCOMPARE(account.amount, 0.0);
    QCOMPARE(account.amountPaid, 0.0);
    QCOMPARE(account.amountLeft, 0.0);
}

void PurchasesTest::failureHalfWayWritesNothing()
{
    const qint64 sale = ledger::sell(*m_checkout, { { m_milk, 2 }, { m_bread, 1 } });
    QVERIFY(sale);
    const QList<QByteArray> before = shop::dump();
    int lines = 0;
    // Throws at the second of the sale's two lines, when the first has already been reversed. The
    // dump can then match only if that first reversal is undone as well.
    setSaleStepHook([&](SaleStep step) {
        if (step == SaleStep::PurchaseLineReversed && ++lines == 2)
            throw StoreError(QStringLiteral("disk full"));
    });
    QVERIFY_THROWS_EXCEPTION(StoreError, SalesService().deletePurchase(ledger::purchase(sale)));
    QCOMPARE(shop::dump(), before);
}

void PurchasesTest::pagesReadTheMostRecentlyUpdatedFirst()
{
    for (int i = 0; i < 24; ++i) {
        // One sale a minute from 9:00 to 9:23, so the last one, number 24, is the most recently
        // updated.
        Clock::setFixedNow(DateTime::fromLocal(QDate(2025, 3, 5), QTime(9, i)));
        QVERIFY(ledger::sell(*m_checkout, { { m_bread, 1 } }));
    }
    PurchaseProvider provider(nullptr);
    provider.setLoadDelay(0);
    QAbstractItemModelTester tester(provider.purchases());
    QSignalSpy changed(&provider, &PurchaseProvider::changed);

    provider.loadPage();
    // Even with a delay of 0 the page is not loaded inside the call; it arrives while wait() runs
    // the event loop.
    QVERIFY(provider.isLoading());
    QVERIFY(changed.wait());
    QCOMPARE(provider.purchases()->count(), 10);
    QCOMPARE(provider.purchases()->index(0).data(PurchaseListModel::IdRole).toDouble(), 24.0);
    // The counts go 20, 24, 24: the third page has only 4 rows to add. The fourth press adds none,
    // yet still moves the page number and emits changed, without which wait() would time out.
    for (int press = 2; press <= 4; ++press) {
        provider.loadPage(true);
        QVERIFY(changed.wait());
        QCOMPARE(provider.page(), press);
        QCOMPARE(provider.purchases()->count(), qMin(24, press * 10));
    }
}

void PurchasesTest::searchFindsCreditSalesByClient_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("found");

    // Sale numbers are expected here: 1 is the walk-in sale, 2 is Alia's, 3 is alia's.
    QTest::newRow("name, letter case counts") << QStringLiteral("Ali") << QList<double> { 2 };
    QTest::newRow("account number") << QStringLiteral("3") << QList<double> { 3 };
    // Account 1 is Amina's and has no sales, so this row also shows that the text is not matched
    // against sale numbers.
    QTest::newRow("paid sale without account") << QStringLiteral("1") << QList<double> {};
    QTest::newRow("nothing") << QStringLiteral("Zed") << QList<double> {};
    // Walk-in sales carry the client id 0: a text that is no number must not find them.
    QTest::newRow("no number") << QStringLiteral("abc") << QList<double> {};
    QTest::newRow("empty text, every named client") << QString() << QList<double> { 2, 3 };
    QTest::newRow("number with letters") << QStringLiteral("3a") << QList<double> {};
    QTest::newRow("client id 0") << QStringLiteral("0") << QList<double> { 1 };
}

void PurchasesTest::searchFindsCreditSalesByClient()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, found);
    // Accounts 1 (Amina), 2 (Alia), 3 (alia).
    const qint64 alia = shop::addClient(QStringLiteral("Alia"));
    const qint64 lower = shop::addClient(QStringLiteral("alia"));
    // Pins the account number that the "3" row searches for; the checks on sell() below pin the
    // sale numbers in the same way.
    QCOMPARE(ledger::accountId(lower), 3);
    QVERIFY(ledger::sell(*m_checkout, { { m_bread, 1 } }) == 1);
    // A walk-in sale as earlier programs stored it: with the client id 0.
    PurchaseCollection walkIn = *appDatabase().purchases().get(1);
    walkIn.clientId = 0;
    appDatabase().write([&] { appDatabase().purchases().put(walkIn); });
    QVERIFY(ledger::sell(*m_checkout, { { m_bread, 1 } }, QStringLiteral("0"), alia) == 2);
    QVERIFY(ledger::sell(*m_checkout, { { m_bread, 1 } }, QStringLiteral("0"), lower) == 3);

    PurchaseProvider provider(nullptr);
    QAbstractItemModelTester tester(provider.searchResults());
    // The results are read straight after the call, with no wait: unlike loadPage(), the search
    // fills its list before it returns.
    provider.search(text);
    QList<double> ids;
    for (int row = 0; row < provider.searchResults()->count(); ++row)
        ids.append(provider.searchResults()->index(row).data(PurchaseListModel::IdRole).toDouble());
    // Comparing lists checks the order too, so the row with two hits must give 2 before 3.
    QCOMPARE(ids, found);
}

void PurchasesTest::deletedSaleLeavesBothLists()
{
    const qint64 alia = shop::addClient(QStringLiteral("Alia"));
    // Paid in full so that the deletion is not refused, but sold to a named client so that the
    // search can find it.
    const qint64 sale = ledger::sell(*m_checkout, { { m_bread, 1 } }, QStringLiteral("all"), alia);
    QVERIFY(sale);
    PurchaseProvider provider(nullptr);
    provider.setLoadDelay(0);
    QSignalSpy changed(&provider, &PurchaseProvider::changed);
    provider.loadPage();
    QVERIFY(changed.wait());
    provider.search(QStringLiteral("Alia"));
    QCOMPARE(provider.purchases()->count(), 1);
    QCOMPARE(provider.searchResults()->count(), 1);

    PurchaseRecord *record = provider.purchases()->recordAt(0);
    // The record is used again after its row has been removed, so it is given a parent that
    // outlives both calls and deletes it at the end of the test.
    record->setParent(&provider);
    QCOMPARE(provider.deletePurchase(record), PurchaseProvider::Deleted);
    QCOMPARE(provider.purchases()->count(), 0);
    QCOMPARE(provider.searchResults()->count(), 0);
    // The same record once more: the answer comes from the stored sales, as the lists are already
    // empty.
    QCOMPARE(provider.deletePurchase(record), PurchaseProvider::AlreadyDeleted);
    QVERIFY(!provider.recordOf(double(sale)));
}

// Runs without a GUI, but still with the application object whose event loop the wait() calls
// need.
QTEST_GUILESS_MAIN(PurchasesTest)
#include "tst_purchases.moc"

// Credit payments: spreading a payment over an account's sales, smallest rest first,
// refused amounts, a failure half-way, the credit page's holder, and the money oracle
// over a long random run of sales, payments, deletions, price changes and supplier invoices.
#include "clientrecord.h"
#include "clock.h"
#include "creditprovider.h"
#include "creditservice.h"
#include "ledgerfixture.h"
#include "money.h"
#include "queries.h"
#include "rawstore.h"
#include "salesservice.h"
#include "salesteps.h"
#include "shopbounds.h"
#include "storeerror.h"
#include "supplierinvoiceprovider.h"
#include "supplierinvoicerecord.h"
#include "supplierinvoicerepository.h"
#include "temporarydatabase.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

using namespace kavorlent;
namespace shop = kavorlent::test::shop;
namespace ledger = kavorlent::test::ledger;

// Runs credit payments against a temporary database and reads the stored figures back to compare
// them. init() gives one client two unpaid milk sales, so expected numbers start from rests of 100
// and 40, and cleanup() takes the fixture down in reverse. A payment goes either through pay(),
// which hands a number to the service, or through a provider that takes typed text. A refusal or a
// failure is checked against a dump taken beforehand. The last test keeps its own books in
// Expected and Booked beside a random run, and checkBooks() holds the store against them.
class CreditTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each row of a
    // data-driven one, so no row sees what another one paid.
    void init();
    void cleanup();

    void paymentSpreadsSmallestRestFirst_data();
    void paymentSpreadsSmallestRestFirst();
    void paidSalesAreSkipped();
    void clearingCountsTodaysPricesOnTheProduct();
    void refusedAmountsWriteNothing_data();
    void refusedAmountsWriteNothing();
    void splitPaymentsLeaveWholeCents();
    void spentPaymentTouchesNoOtherSale_data();
    void spentPaymentTouchesNoOtherSale();
    void accountAndSalesMoveByTheSameCents();
    void storedLeftoversShowToTheCent();
    void failureHalfWayWritesNothing();
    void heldAccountShowsThePayment();
    void searchFindsAccountsByClient_data();
    void searchFindsAccountsByClient();
    void damagedClientIsCountedBySearch();
    void damagedLinkedRecordIsPassedOver_data();
    void damagedLinkedRecordIsPassedOver();
    void moneyOracleHoldsAfterEveryStep();

private:
    // The sales of the client's account, read from the store anew at each call, so a second
    // payment works on the rests the first one left.
    std::vector<std::shared_ptr<PurchaseCollection>> storedSales();
    // Pays through the service alone, past the checks on typed text; a StoreError goes straight
    // through to the caller.
    void pay(double amount);

    // Declared before the checkout on purpose: members are destroyed in reverse order, so the
    // database outlives the provider even when cleanup() did not reset them.
    std::unique_ptr<TemporaryDatabase> m_database;
    std::unique_ptr<CheckoutProvider> m_checkout;
    // Ids of the records init() stores, written anew for each test; zero stands for none, which is
    // what init() checks the two sales for.
    qint64 m_dairy = 0;
    qint64 m_milk = 0;
    qint64 m_client = 0;
    qint64 m_saleA = 0; // rest 100, parked profit 30
    qint64 m_saleB = 0; // rest 40, parked profit 12
};

// Sells 10 and then 4 pieces of milk, bought at 7 and sold at 10, with nothing paid: A owes 100
// with a profit of 30, B owes 40 with a profit of 12, and the account owes 140. The database has
// to exist before the first record is added, and the client and product before the sales. If the
// QVERIFY fails, Qt Test does not run the test function that follows.
void CreditTest::init()
{
    Clock::setFixedNow(DateTime::fromLocal(QDate(2025, 3, 5), QTime(14, 5, 9)));
    m_database = std::make_unique<TemporaryDatabase>();
    shop::seedTotals();
    m_dairy = shop::addCategory(QStringLiteral("Dairy"));
    m_milk = shop::addProduct(QStringLiteral("Milk"), QStringLiteral("M-1"), 7, 10, 1000, m_dairy);
    m_client = shop::addClient(QStringLiteral("Amina Benali"));
    m_checkout = std::make_unique<CheckoutProvider>(nullptr);
    m_saleA = ledger::sell(*m_checkout, { { m_milk, 10 } }, QStringLiteral("0"), m_client);
    m_saleB = ledger::sell(*m_checkout, { { m_milk, 4 } }, QStringLiteral("0"), m_client);
    QVERIFY(m_saleA && m_saleB);
}

void CreditTest::cleanup()
{
    // The hook goes first: the one in failureHalfWayWritesNothing() captures locals of that test
    // by reference, and would touch dead variables if a later test's payment still called it.
    setSaleStepHook({});
    // The provider is let go while its database still exists.
    m_checkout.reset();
    m_database.reset();
    // An empty optional ends the fixed time that init() set, so it does not leak out of the test.
    Clock::setFixedNow(std::nullopt);
}

std::vector<std::shared_ptr<PurchaseCollection>> CreditTest::storedSales()
{
    // The account is a local that ends here; the returned shared pointers keep its sales alive for
    // the caller.
    CreditCollection account = ledger::account(m_client);
    return account.purchases.members();
}

void CreditTest::pay(double amount)
{
    auto sales = storedSales();
    CreditService().applyPayment(ledger::accountId(m_client), sales, amount);
}

// The rests are 100 for A and 40 for B before each row. Status 1 is a sale no payment has reached,
// 2 one partly paid, 3 one cleared. profitMoved is the parked profit of the cleared sales alone:
// 12 for B, 30 for A, 42 for both.
void CreditTest::paymentSpreadsSmallestRestFirst_data()
{
    QTest::addColumn<double>("payment");
    QTest::addColumn<double>("restA");
    QTest::addColumn<int>("statusA");
    QTest::addColumn<double>("restB");
    QTest::addColumn<int>("statusB");
    QTest::addColumn<double>("profitMoved");

    // B has the smaller rest, so it takes its 40 first and A gets the remaining 80: 100 - 80
    // leaves 20. Only B's 12 of profit moves, since A is not cleared.
    QTest::newRow("120: B cleared, A gets 80") << 120.0 << 20.0 << 2 << 0.0 << 3 << 12.0;
    QTest::newRow("40: B cleared exactly") << 40.0 << 100.0 << 1 << 0.0 << 3 << 12.0;
    // Less than the smallest rest: the whole 30 stays on B, 40 - 30 leaves 10, and no profit moves
    // because a part payment frees none of it.
    QTest::newRow("30: B partly paid") << 30.0 << 100.0 << 1 << 10.0 << 2 << 0.0;
    QTest::newRow("140: both cleared") << 140.0 << 0.0 << 3 << 0.0 << 3 << 42.0;
}

void CreditTest::paymentSpreadsSmallestRestFirst()
{
    QFETCH(double, payment);
    QFETCH(double, restA);
    QFETCH(int, statusA);
    QFETCH(double, restB);
    QFETCH(int, statusB);
    QFETCH(double, profitMoved);

    pay(payment);

    // Both sales are read back from the store, so the checks see what was written and not objects
    // the payment worked on.
    const PurchaseCollection a = ledger::purchase(m_saleA);
    const PurchaseCollection b = ledger::purchase(m_saleB);
    QCOMPARE(a.amountleftTobePaid, std::optional<double>(restA));
    QCOMPARE(a.purchaseStatus, statusA);
    QCOMPARE(b.amountleftTobePaid, std::optional<double>(restB));
    QCOMPARE(b.purchaseStatus, statusB);
    // A cleared sale carries its parked profit; the others still park it.
    QCOMPARE(a.profit, std::optional<double>(statusA == 3 ? 30.0 : 0.0));
    QCOMPARE(a.creditProfit, std::optional<double>(statusA == 3 ? 0.0 : 30.0));
    QCOMPARE(b.profit, std::optional<double>(statusB == 3 ? 12.0 : 0.0));

    // What is paid moves from the credit total to the sales total cent for cent, while the profit
    // follows only cleared sales. For the payment of 120: sales 120, credit 20, profit 12.
    const ProfitCollection totals = shop::totals();
    QCOMPARE(totals.sales, payment);
    QCOMPARE(totals.credit, 140.0 - payment);
    QCOMPARE(totals.profit, profitMoved);
    QCOMPARE(shop::product(m_milk).profit, profitMoved);
    QCOMPARE(shop::category(m_dairy).categoryProfit, std::optional<double>(profitMoved));

    // The amount is what the account's sales cost and stays at 140 whatever is paid; paid and left
    // always add up to it here.
    const CreditCollection account = ledger::account(m_client);
    QCOMPARE(account.amount, 140.0);
    QCOMPARE(account.amountPaid, payment);
    QCOMPARE(account.amountLeft, 140.0 - payment);
}

void CreditTest::paidSalesAreSkipped()
{
    // The 40 clears B, the smaller rest. The 100 must then pass over B and clear A. Were B's
    // profit booked a second time, the totals would show 54 and not 30 + 12 = 42.
    pay(40.0);
    pay(100.0);
    QCOMPARE(ledger::purchase(m_saleB).profit, std::optional<double>(12.0));
    QCOMPARE(ledger::purchase(m_saleA).profit, std::optional<double>(30.0));
    QCOMPARE(shop::product(m_milk).profit, 42.0);
    QCOMPARE(shop::category(m_dairy).categoryProfit, std::optional<double>(42.0));
    QCOMPARE(shop::totals().profit, 42.0);
    QCOMPARE(shop::totals().credit, 0.0);
}

// A price raised between sale and payment counts differently by place. Three juices sold at 10 and
// bought at 7 park a profit of 9, which the sale and the totals keep. The product books at the
// price of the clearing: (12 - 7) x 3 = 15.
void CreditTest::clearingCountsTodaysPricesOnTheProduct()
{
    const qint64 juice
        = shop::addProduct(QStringLiteral("Juice"), QStringLiteral("J-1"), 7, 10, 50);
    // A client of its own keeps the payment on the juice sale; on init()'s account the same 30
    // would have to be shared with the milk sales.
    const qint64 other = shop::addClient(QStringLiteral("Yacine Haddad"));
    const qint64 sale = ledger::sell(*m_checkout, { { juice, 3 } }, QStringLiteral("0"), other);
    QVERIFY(sale);
    Product raised = shop::product(juice);
    raised.priceSelling = 12;
    appDatabase().write([&] { appDatabase().products().put(raised); });

    CreditCollection account = ledger::account(other);
    auto sales = account.purchases.members();
    // 30 is the full price at the time of sale, so the sale is cleared; the raise to 12 does not
    // change what the client owes.
    CreditService().applyPayment(account.id.value(), sales, 30.0);

    QCOMPARE(shop::product(juice).profit, 15.0);
    QCOMPARE(ledger::purchase(sale).profit, std::optional<double>(9.0));
    // The milk sales of init() are still unpaid and add nothing, so the totals show this sale's 9
    // alone.
    QCOMPARE(shop::totals().profit, 9.0);
}

// Each row gives the same refusal in two forms: the text for the provider, which answers with an
// outcome, and the number for the service, which throws. Where the text holds no number, NaN or
// 0.0 stands in for it, and both are refused too.
void CreditTest::refusedAmountsWriteNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("amount"); // given to the service itself

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty") << QString() << int(CreditProvider::PaymentEmpty) << 0.0;
    QTest::newRow("blanks") << QStringLiteral("  ") << int(CreditProvider::PaymentEmpty) << 0.0;
    const int unreadable = int(CreditProvider::PaymentUnreadable);
    QTest::newRow("letters") << QStringLiteral("abc") << unreadable << nan;
    QTest::newRow("comma") << QStringLiteral("1,5") << unreadable << nan;
    QTest::newRow("two points") << QStringLiteral("3.102.80") << unreadable << nan;
    QTest::newRow("inf") << QStringLiteral("inf") << unreadable << inf;
    // Zero and negative amounts can be read as numbers, so they get an outcome of their own and
    // not the unreadable one.
    QTest::newRow("zero") << QStringLiteral("0") << int(CreditProvider::PaymentInvalid) << 0.0;
    QTest::newRow("negative") << QStringLiteral("-5") << int(CreditProvider::PaymentInvalid)
                              << -5.0;
    // The text is past the largest double, so the service gets infinity here; the next row is
    // still finite and is refused as well.
    QTest::newRow("beyond doubles") << QStringLiteral("1e999") << unreadable << inf;
    QTest::newRow("1e308") << QStringLiteral("1e308") << unreadable << 1e308;
    // Past what a shop can hold: refused as typed, before the service would throw.
    QTest::newRow("beyond the shop's bounds")
        << QString::number(maximumAmount * 10) << unreadable << maximumAmount * 10;
    // The account owes exactly 140, so these two rows lie just over the limit, the second by the
    // smallest amount that can be paid.
    QTest::newRow("above what is left")
        << QStringLiteral("140.02") << int(CreditProvider::PaymentAboveAmountLeft) << 140.02;
    QTest::newRow("a cent above what is left")
        << QStringLiteral("140.01") << int(CreditProvider::PaymentAboveAmountLeft) << 140.01;
    // More than two decimals is not an amount the shop counts, however close to one.
    QTest::newRow("less than a cent")
        << QStringLiteral("0.004") << int(CreditProvider::PaymentBeyondCents) << 0.004;
    QTest::newRow("three decimals")
        << QStringLiteral("15.004") << int(CreditProvider::PaymentBeyondCents) << 15.004;
    // This amount fails on two counts, as it is also above 140. The outcome expected is the one
    // for decimals, so that check has to come before the comparison with what is left.
    QTest::newRow("half a cent over what is left")
        << QStringLiteral("140.005") << int(CreditProvider::PaymentBeyondCents) << 140.005;
}

void CreditTest::refusedAmountsWriteNothing()
{
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(double, amount);
    // Taken once and compared once at the end, so a write by either the provider or the service
    // would show.
    const QList<QByteArray> before = shop::dump();

    CreditProvider provider(nullptr);
    auto *record = new CreditRecord(
        std::make_shared<CreditCollection>(ledger::account(m_client)), &provider);
    const auto result = provider.updateCredit(record, typed);
    QCOMPARE(int(result), outcome);
    // The refusal is told by the outcome alone; lastError() stays empty, as nothing went wrong in
    // the store.
    QVERIFY(provider.lastError().isEmpty());
    // The record held by the page must not change either, since its figures are what the user
    // still sees.
    QCOMPARE(record->amountLeft(), 140.0);
    QVERIFY_THROWS_EXCEPTION(StoreError, pay(amount));
    QCOMPARE(shop::dump(), before);
}

namespace {

// A figure as its bits: 3.1000000000000005 is not 3.1.
QString bits(double value)
{
    // Seventeen significant digits tell any two doubles apart. The tests that use this compare
    // with == because QCOMPARE on doubles allows a small relative difference and would let
    // 3.1000000000000005 pass for 3.1.
    return QString::number(value, 'g', 17);
}

} // namespace

// 3 x 3.00 on credit, paid 3.10, 2.80, 3.10; and 3 x 0.10 with 0.10 paid: every figure
// of the sale, the account and the totals stays whole cents.
void CreditTest::splitPaymentsLeaveWholeCents()
{
    const qint64 bread
        = shop::addProduct(QStringLiteral("Bread"), QStringLiteral("B-3"), 2, 3, 100);
    const qint64 sweet
        = shop::addProduct(QStringLiteral("Sweet"), QStringLiteral("S-0"), 0.05, 0.1, 100);
    const qint64 client = shop::addClient(QStringLiteral("Karim Zerrouki"));
    const qint64 sale = ledger::sell(*m_checkout, { { bread, 3 } }, QStringLiteral("0"), client);
    QVERIFY(sale);

    CreditProvider provider(nullptr);
    // One record serves all three payments, so each has to leave it up to date: the second is
    // checked against the 5.90 the first one left.
    auto *record
        = new CreditRecord(std::make_shared<CreditCollection>(ledger::account(client)), &provider);
    // Each pair holds the text typed and what is left afterwards: 9.00 - 3.10 = 5.90, then - 2.80
    // = 3.10, then 0. Subtracted as plain doubles, the second step does not land exactly on 3.1.
    const QList<std::pair<QString, double>> payments { { QStringLiteral("3.10"), 5.9 },
        { QStringLiteral("2.80"), 3.1 }, { QStringLiteral("3.10"), 0.0 } };
    for (const auto &[typed, left] : payments) {
        QCOMPARE(provider.updateCredit(record, typed), CreditProvider::PaymentApplied);
        const CreditCollection account = ledger::account(client);
        QVERIFY2(account.amountLeft == left, qPrintable(bits(account.amountLeft)));
        QVERIFY2(record->amountLeft() == left, qPrintable(bits(record->amountLeft())));
        // A cleared sale stores a rest of 0.0 and not an empty one, so the optional can be read
        // after the last payment too.
        const double rest = *ledger::purchase(sale).amountleftTobePaid;
        QVERIFY2(rest == left, qPrintable(bits(rest)));
    }
    const CreditCollection account = ledger::account(client);
    QVERIFY2(account.amountPaid == 9.0, qPrintable(bits(account.amountPaid)));
    QCOMPARE(ledger::purchase(sale).purchaseStatus, purchaseStatusNumber(PurchaseStatus::paid));
    QVERIFY2(shop::totals().sales == 9.0, qPrintable(bits(shop::totals().sales)));
    // The sales of init() are still owed, untouched.
    QVERIFY2(shop::totals().credit == 140.0, qPrintable(bits(shop::totals().credit)));

    // 0.30 with 0.10 paid at the checkout. As doubles 0.3 - 0.1 gives 0.19999999999999998, so the
    // exact 0.2 below holds only if the rest is rounded to the cent.
    const qint64 small = ledger::sell(*m_checkout, { { sweet, 3 } }, QStringLiteral("0.1"), client);
    QVERIFY(small);
    const double rest = *ledger::purchase(small).amountleftTobePaid;
    QVERIFY2(rest == 0.2, qPrintable(bits(rest)));
    QVERIFY2(ledger::account(client).amountLeft == 0.2,
        qPrintable(bits(ledger::account(client).amountLeft)));
    // The 140 of init() plus the new rest of 0.20. The sales total has the 9.00 of the bread plus
    // the 0.10 just paid.
    QVERIFY2(shop::totals().credit == 140.2, qPrintable(bits(shop::totals().credit)));
    QVERIFY2(shop::totals().sales == 9.1, qPrintable(bits(shop::totals().sales)));
}

// Both rows expect the same end; they differ in whether the first sale's rest is 0.2 or a hair
// below it when the payment arrives.
void CreditTest::spentPaymentTouchesNoOtherSale_data()
{
    QTest::addColumn<bool>("leftoverStored");
    QTest::newRow("rest recorded now") << false;
    // A rest written before every figure was whole cents.
    QTest::newRow("rest stored with a leftover") << true;
}

// 0.30 with 0.10 paid, then 1.00 with nothing paid: a payment of 0.20 clears the first
// and leaves nothing, so the second stays as it was.
void CreditTest::spentPaymentTouchesNoOtherSale()
{
    QFETCH(bool, leftoverStored);
    const qint64 sweet
        = shop::addProduct(QStringLiteral("Sweet"), QStringLiteral("S-0"), 0.05, 0.1, 100);
    const qint64 client = shop::addClient(QStringLiteral("Karim Zerrouki"));
    const qint64 first
        = ledger::sell(*m_checkout, { { sweet, 3 } }, QStringLiteral("0.10"), client);
    const qint64 second = ledger::sell(*m_checkout, { { sweet, 10 } }, QStringLiteral("0"), client);
    QVERIFY(first && second);
    // The old figures are written over those the checkout stored, sale and account in one write,
    // so the two still agree with each other. Paying 0.2 on this rest leaves about 2.8e-17 in
    // plain doubles, which is above zero and could pass for money to spend on the next sale.
    if (leftoverStored) {
        PurchaseCollection sale = ledger::purchase(first);
        sale.amountleftTobePaid = 0.3 - 0.1; // 0.19999999999999998
        CreditCollection account = ledger::account(client);
        account.amountLeft = 0.3 - 0.1 + 1.0;
        appDatabase().write([&] {
            appDatabase().purchases().put(sale);
            appDatabase().credits().put(account);
        });
    }

    auto sales = ledger::account(client).purchases.members();
    CreditService().applyPayment(ledger::accountId(client), sales, 0.2);

    QCOMPARE(ledger::purchase(first).purchaseStatus, purchaseStatusNumber(PurchaseStatus::paid));
    const PurchaseCollection untouched = ledger::purchase(second);
    // Still pending, not in progress: a leftover spent here would change the status even where the
    // rest looked the same.
    QCOMPARE(untouched.purchaseStatus, purchaseStatusNumber(PurchaseStatus::pending));
    QCOMPARE(untouched.amountleftTobePaid, std::optional<double>(1.0));
    // 0.10 at the checkout and 0.20 now; added as plain doubles they make 0.30000000000000004,
    // which the == refuses.
    QVERIFY2(shop::totals().sales == 0.3, qPrintable(bits(shop::totals().sales)));
    QVERIFY2(ledger::account(client).amountLeft == 1.0,
        qPrintable(bits(ledger::account(client).amountLeft)));
}

// Three sales of 1.00: a payment of 0.996 is no amount of cents, so it is refused and
// nothing moves; 1.00 each clears them, and the account ends exactly as its sales do.
void CreditTest::accountAndSalesMoveByTheSameCents()
{
    const qint64 bread
        = shop::addProduct(QStringLiteral("Bread"), QStringLiteral("B-1"), 0.5, 1, 100);
    const qint64 client = shop::addClient(QStringLiteral("Karim Zerrouki"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(ledger::sell(*m_checkout, { { bread, 1 } }, QStringLiteral("0"), client));
    const qint64 id = ledger::accountId(client);
    // Taken after the three sales are stored, so it holds them as unpaid and the refused payments
    // are measured against that.
    const QList<QByteArray> before = shop::dump();
    CreditProvider provider(nullptr);
    auto *record
        = new CreditRecord(std::make_shared<CreditCollection>(ledger::account(client)), &provider);
    // Tried three times through both ways. Were 0.996 taken from the sales but rounded to 1.00 on
    // the account, the two would be 0.004 apart after one payment and 0.012, more than a cent,
    // after three.
    for (int i = 0; i < 3; ++i) {
        auto sales = ledger::account(client).purchases.members();
        QVERIFY_THROWS_EXCEPTION(StoreError, CreditService().applyPayment(id, sales, 0.996));
        QCOMPARE(provider.updateCredit(record, QStringLiteral("0.996")),
            CreditProvider::PaymentBeyondCents);
    }
    QCOMPARE(shop::dump(), before);

    // The sales are read again before each payment, because the one before has cleared one of
    // them. Each 1.00 clears exactly one sale and leaves nothing over.
    for (int i = 0; i < 3; ++i) {
        auto sales = ledger::account(client).purchases.members();
        CreditService().applyPayment(id, sales, 1.0);
    }
    const CreditCollection account = ledger::account(client);
    // QCOMPARE's tolerance is relative to the smaller figure, so against 0.0 it accepts nothing
    // but zero.
    QCOMPARE(account.amountLeft, 0.0);
    QCOMPARE(account.amountPaid, account.amount);
    for (const auto &sale : account.purchases.members())
        QCOMPARE(sale->purchaseStatus, purchaseStatusNumber(PurchaseStatus::paid));
    QCOMPARE(shop::totals().credit, 140.0); // the sales of init() only
    QCOMPARE(shop::totals().sales, 3.0);
}

// Figures written before every one was whole cents read, show and move to the cent.
void CreditTest::storedLeftoversShowToTheCent()
{
    CreditCollection account = ledger::account(m_client);
    // Only these two fields are overwritten; the sales keep their rests of 100 and 40. The figures
    // are stored as they are, so the rounding checked below has to happen on reading.
    account.amountPaid = 28.400000000000002;
    account.amountLeft = 140.00000000000003;
    appDatabase().write([&] { appDatabase().credits().put(account); });

    CreditRecord record(std::make_shared<CreditCollection>(ledger::account(m_client)));
    QVERIFY2(record.amountPaid() == 28.4, qPrintable(bits(record.amountPaid())));
    QVERIFY2(record.amountLeft() == 140.0, qPrintable(bits(record.amountLeft())));
    CreditProvider provider(nullptr);
    provider.setLoadDelay(0);
    // The spy is in place before loadPage(). wait() counts only signals that arrive while it
    // waits, so the test relies on the page being loaded later, from the event loop.
    QSignalSpy loaded(&provider, &CreditProvider::changed);
    provider.loadPage();
    QVERIFY(loaded.wait());
    // The list model is checked apart from the record, since the page reads its figures through
    // these roles.
    const QModelIndex row = provider.credits()->index(0);
    const double paid = row.data(CreditListModel::AmountPaidRole).toDouble();
    const double left = row.data(CreditListModel::AmountLeftRole).toDouble();
    QVERIFY2(paid == 28.4, qPrintable(bits(paid)));
    QVERIFY2(left == 140.0, qPrintable(bits(left)));

    // Paying it all leaves exactly nothing, however the figures were stored.
    pay(140.0);
    // Plain subtraction would leave about 2.8e-14 owed on an account whose sales are all cleared.
    // The amount paid ends at 28.40 + 140.00 = 168.40.
    QVERIFY2(ledger::account(m_client).amountLeft == 0.0,
        qPrintable(bits(ledger::account(m_client).amountLeft)));
    QVERIFY2(ledger::account(m_client).amountPaid == 168.4,
        qPrintable(bits(ledger::account(m_client).amountPaid)));
}

// Throws once the payment has already been applied to one sale, and expects the store to be byte
// for byte as before: the first sale's change has to be undone along with the rest.
void CreditTest::failureHalfWayWritesNothing()
{
    const QList<QByteArray> before = shop::dump();
    int touched = 0;
    // 120 reaches both sales, B with 40 and then A with 80, so the second PaymentSaleApplied step
    // does come. With 40 or less only B would be touched and nothing would throw.
    setSaleStepHook([&](SaleStep step) {
        if (step == SaleStep::PaymentSaleApplied && ++touched == 2)
            throw StoreError(QStringLiteral("disk full"));
    });
    QVERIFY_THROWS_EXCEPTION(StoreError, pay(120.0));
    QCOMPARE(shop::dump(), before);
}

// Follows one payment through what the credit page holds: the record and the row of the list both
// have to show the new figures without the page being loaded again.
void CreditTest::heldAccountShowsThePayment()
{
    CreditProvider provider(nullptr);
    provider.setLoadDelay(0);
    // Attached before the load, so the tester checks the model's signals and indexes while rows
    // are put in and changed.
    QAbstractItemModelTester tester(provider.credits());
    QSignalSpy loaded(&provider, &CreditProvider::changed);
    provider.loadPage();
    // Loading has begun but has not finished when loadPage() returns; the rows are there only
    // after the signal.
    QVERIFY(provider.isLoading());
    QVERIFY(loaded.wait());
    QCOMPARE(provider.credits()->count(), 1);
    CreditRecord *record = provider.credits()->recordAt(0);
    // Gives the record to the provider, which deletes it at the end of the test.
    record->setParent(&provider);
    QCOMPARE(record->inProgressCount(), 0);
    QCOMPARE(record->openCount(), 2);

    // 50 clears B with 40 and puts the other 10 on A: 100 - 10 = 90 left, on the sale and on the
    // account.
    const auto result = provider.updateCredit(record, QStringLiteral("50"));
    QCOMPARE(result, CreditProvider::PaymentApplied);
    QCOMPARE(record->amountLeft(), 90.0);
    QCOMPARE(record->amountPaid(), 50.0);
    // B cleared, A partly paid: one sale in progress, one still open.
    QCOMPARE(record->inProgressCount(), 1);
    // This is sale A again: partly paid, it counts as in progress and as open. B is cleared and
    // counts as neither.
    QCOMPARE(record->openCount(), 1);
    const QModelIndex row = provider.credits()->index(0);
    QCOMPARE(row.data(CreditListModel::AmountLeftRole).toDouble(), 90.0);
    QCOMPARE(row.data(CreditListModel::InProgressCountRole).toInt(), 1);
    QVariantList rests;
    for (const QVariant &sale : record->purchases())
        rests.append(sale.toMap().value(QStringLiteral("amountleftTobePaid")));
    // The record lists A before B, the order in which they were sold, and keeps the cleared sale
    // with a rest of 0.
    QCOMPARE(rests, (QVariantList { 90.0, 0.0 }));
}

// The names in a row must be in sorted order, because the test sorts what it finds before
// comparing.
void CreditTest::searchFindsAccountsByClient_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    // The client named "alia" is there to be left out: the capital in "Ali" does not match it.
    QTest::newRow("name, letter case counts")
        << QStringLiteral("Ali") << QStringList { QStringLiteral("Alia") };
    // "05" begins Alia's 0550 and Client 5's 0560; the other numbers written by the test start
    // with 0661 and hold no "05".
    QTest::newRow("part of a phone number") << QStringLiteral(
        "05") << QStringList { QStringLiteral("Alia"), QStringLiteral("Client 5") };
    // Client 7 by its id; none of the phone numbers holds a 7.
    QTest::newRow("client id") << QStringLiteral("7") << QStringList { QStringLiteral("Client 7") };
    QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList {};
}

// The accounts are found through their clients: a client damaged on disk cannot be told to
// match, so the search shows the other accounts and counts it; the list still shows every
// account, whose own record is sound, and counts the client it could not read.
void CreditTest::damagedClientIsCountedBySearch()
{
    shop::addClient(QStringLiteral("Yacine Haddad"));
    // The offsets tell where the name was found in the database file. An empty list would mean
    // nothing was damaged, and the counts below would say nothing about damage.
    QVERIFY(!test::damageStoredText(appDatabase().filePath(), "Yacine Haddad").offsets.isEmpty());
    CreditProvider provider(nullptr);
    provider.setLoadDelay(0);
    QSignalSpy changed(&provider, &CreditProvider::changed);
    // The results are read right after the call, with no wait: a search answers at once, unlike
    // loadPage().
    provider.search(QStringLiteral("a"));
    QCOMPARE(provider.searchError(), QString());
    // Amina Benali holds an "a" and is found. The damaged client is not guessed at: it is neither
    // shown nor silently dropped, but counted.
    QCOMPARE(provider.searchResults()->count(), 1);
    QCOMPARE(provider.searchUnreadable(), 1);
    provider.loadPage();
    QVERIFY(changed.wait());
    QCOMPARE(provider.listError(), QString());
    // Yacine Haddad never bought anything, yet has an account of his own, so the list has two
    // rows.
    QCOMPARE(provider.credits()->count(), 2);
    QCOMPARE(provider.listUnreadable(), 1);
}

void CreditTest::damagedLinkedRecordIsPassedOver_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("a sale") << QStringLiteral("sale");
    QTest::newRow("the client") << QStringLiteral("client");
}

// One of the records an account links to is damaged on disk: the account is still shown, its
// own figures and its other linked records as stored, and the damaged one is counted, in the
// account's details, the credit list and the client's own views alike.
void CreditTest::damagedLinkedRecordIsPassedOver()
{
    QFETCH(QString, damaged);
    // The two rows share this function; the flag chooses which text is damaged and which figures
    // are expected. Only the damaged record's own details may be lost.
    const bool sale = damaged == QLatin1String("sale");
    const QByteArray text = sale ? appDatabase().purchases().get(m_saleB)->identifier.toUtf8()
                                 : QByteArrayLiteral("Amina Benali");
    // The account's id is fetched before the damage for the same reason: it is looked up through
    // the client.
    ClientCollection client = shop::client(m_client); // read while it can be
    const qint64 accountId = ledger::accountId(m_client);
    QVERIFY(!test::damageStoredText(appDatabase().filePath(), text).offsets.isEmpty());

    CreditProvider provider(nullptr);
    provider.setLoadDelay(0);
    // No parent is given here, so the unique_ptr owns the record.
    std::unique_ptr<CreditRecord> record(provider.recordOf(double(accountId)));
    QVERIFY(record);
    QCOMPARE(record->readError(), QString());
    QCOMPARE(record->unreadableCount(), 1);
    // Taken from the account's own record. Added up from the sales that can be read, it would be
    // 100 when B is the damaged one.
    QCOMPARE(record->amountLeft(), 140.0);
    // Both sales belong to the account, the damaged one too.
    QCOMPARE(record->purchaseCount(), 2);
    QCOMPARE(record->clientUnreadable(), !sale);
    QCOMPARE(record->clientName(), sale ? QStringLiteral("Amina Benali") : QString());
    QList<double> listed;
    for (const QVariant &row : record->purchases())
        listed.append(row.toMap().value(QStringLiteral("id")).toDouble());
    // A damaged sale is missing from the rows though purchaseCount() still counts it; a damaged
    // client takes no sale away, so both are listed.
    const QList<double> sound = sale ? QList<double> { double(m_saleA) }
                                     : QList<double> { double(m_saleA), double(m_saleB) };
    QCOMPARE(listed, sound);
    // Needs the status of each sale, so it can count only those that were read: A alone when B is
    // damaged.
    QCOMPARE(record->openCount(), sale ? 1 : 2);

    QSignalSpy changed(&provider, &CreditProvider::changed);
    provider.loadPage();
    QVERIFY(changed.wait());
    QCOMPARE(provider.listError(), QString());
    QCOMPARE(provider.credits()->count(), 1);
    // A damaged record is not an error of the list: the row stays, listError() is empty, and this
    // count tells that something behind the row could not be read.
    QCOMPARE(provider.listUnreadable(), 1);
    const QModelIndex row = provider.credits()->index(0);
    QCOMPARE(row.data(CreditListModel::ClientUnreadableRole).toBool(), !sale);
    QCOMPARE(row.data(CreditListModel::AmountLeftRole).toDouble(), 140.0);

    // The rest looks at the account from the client's side, which makes no sense when the client
    // itself is the damaged record.
    if (!sale)
        return;
    // The client's views: its account's figures and the sound sale, the damaged one counted.
    ClientRecord held(std::make_shared<ClientCollection>(client));
    QCOMPARE(held.accountError(), QString());
    QCOMPARE(held.amountLeft(), 140.0);
    QCOMPARE(held.accountPurchaseCount(), 2);
    // Only A can be seen to be unpaid; B is in the count of two sales above and in the unreadable
    // count below.
    QCOMPARE(held.unpaidCount(), 1);
    QCOMPARE(held.accountUnreadable(), 1);
    const QVariantList purchases = held.purchases();
    QCOMPARE(held.purchasesError(), QString());
    QCOMPARE(held.purchasesUnreadable(), 1);
    QCOMPARE(purchases.size(), 1);
    QCOMPARE(
        purchases.first().toMap().value(QStringLiteral("purchaseId")).toDouble(), double(m_saleA));
}

void CreditTest::searchFindsAccountsByClient()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    // Client 1 (Amina) exists; clients 2 to 8 follow.
    const auto addClient = [](const QString &name, const QString &phone) {
        // shop::addClient() takes a name only, so the phone number is put on the stored client in
        // a second write.
        const qint64 id = shop::addClient(name);
        ClientCollection client = shop::client(id);
        client.phoneNumber = phone;
        appDatabase().write([&] { appDatabase().clients().put(client); });
        return id;
    };
    addClient(QStringLiteral("Alia"), QStringLiteral("0550 12 34"));
    addClient(QStringLiteral("alia"), QStringLiteral("0661 22 33"));
    // Alia and alia took ids 2 and 3, so the number in each name here equals the id. The QCOMPARE
    // below holds that, as the search for "7" depends on it. Client 7 gets a phone number ending
    // in 09 so that its own number does not contain a 7.
    for (int n = 4; n <= 8; ++n) {
        const qint64 id = addClient(QStringLiteral("Client %1").arg(n),
            n == 5 ? QStringLiteral("0560 05 11")
                   : QStringLiteral("0661 00 0%1").arg(n == 7 ? 9 : n));
        QCOMPARE(id, qint64(n));
    }

    CreditProvider provider(nullptr);
    QAbstractItemModelTester tester(provider.searchResults());
    provider.search(text);
    // The search is over when the call returns; the names are read without waiting.
    QVERIFY(!provider.isLoading());
    QStringList names;
    for (int row = 0; row < provider.searchResults()->count(); ++row)
        names.append(
            provider.searchResults()->index(row).data(CreditListModel::ClientNameRole).toString());
    names.sort();
    QCOMPARE(names, found);
}

namespace {

// What this test counts apart from the store, to hold the store's figures against.
struct Expected {
    // Deleting a sale takes its price off again, so this is the money still accounted for and not
    // all that was ever handed over.
    double received = 0.0; // money taken: at the checkout and in payments
    // An account without an entry has had nothing paid; checkBooks() reads that as 0.
    std::map<qint64, double> accountPaid; // by account id
    // Unlike accounts, an invoice always gets an entry when it is added, even when nothing is
    // paid: checkBooks() uses at(), which throws on a missing one.
    std::map<qint64, double> invoicePaid; // by invoice id
};

// Names the random step in a failure message; the seed is fixed, so the same step can be reached
// again.
QString where(int step, int action)
{
    return QStringLiteral("after step %1 (action %2)").arg(step).arg(action);
}

// Both macros read a local called context, so they work only where one is in scope. QVERIFY2
// returns from the function it stands in, and that function alone: after a failure in checkBooks()
// the caller goes on unless it asks currentTestFailed().
#define CHECK_CENTS(figure)                                                                        \
    QVERIFY2(isWholeCents(figure),                                                                 \
        qPrintable(                                                                                \
            context + QStringLiteral(": " #figure " = ") + QString::number(figure, 'g', 17)))
// Compares with ==, with no tolerance, and prints 17 digits so that a difference in the last bit
// can be read.
#define CHECK_SAME(actual, expected)                                                               \
    QVERIFY2((actual) == (expected),                                                               \
        qPrintable(context                                                                         \
            + QStringLiteral(": " #actual " = %1, not %2")                                         \
                  .arg(QString::number(actual, 'g', 17), QString::number(expected, 'g', 17))))

// Every stored money figure is whole cents; each account holds exactly what its sales
// and the money taken say; the totals hold the rests and the money received; a sale is
// paid exactly when nothing is left of it.
void checkBooks(const Expected &expected, const QString &context)
{
    for (const Product &product : appDatabase().products().getAll()) {
        CHECK_CENTS(product.priceBought);
        CHECK_CENTS(product.priceSelling);
        CHECK_CENTS(product.profit);
    }
    for (const BillingItemCollection &line : shop::billingItems()) {
        CHECK_CENTS(line.price);
        CHECK_CENTS(line.profit.value_or(0.0));
    }
    for (const CategoryCollection &category : appDatabase().categories().getAll())
        CHECK_CENTS(category.categoryProfit.value_or(0.0));
    // Sums go through addMoney() and not +, so that this test's own additions bring in no
    // fractions of a cent that would fail the exact comparisons.
    double rests = 0.0;
    double paidProfit = 0.0; // what the cleared and paid sales booked
    for (const PurchaseCollection &sale : shop::purchases()) {
        // Profit still parked on an unpaid or partly paid sale is left out: the total holds that
        // of paid sales only.
        if (sale.purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid))
            paidProfit = addMoney(paidProfit, sale.profit.value_or(0.0));
        CHECK_CENTS(sale.totalAmount);
        CHECK_CENTS(sale.totalPriceWdiscount);
        CHECK_CENTS(sale.profit.value_or(0.0));
        CHECK_CENTS(sale.creditProfit.value_or(0.0));
        CHECK_CENTS(sale.paidAtCheckout.value_or(0.0));
        const double rest = sale.amountleftTobePaid.value_or(0.0);
        CHECK_CENTS(rest);
        QVERIFY2(rest >= 0.0, qPrintable(context));
        // Checked both ways: a paid sale with a rest fails, and so does a sale with nothing left
        // that is not marked paid.
        QVERIFY2(
            (rest == 0.0) == (sale.purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid)),
            qPrintable(context + QStringLiteral(": sale %1").arg(sale.id.value())));
        rests = addMoney(rests, rest);
    }
    for (CreditCollection &account : CreditQuery().findAll()) {
        CHECK_CENTS(account.amount);
        CHECK_CENTS(account.amountPaid);
        CHECK_CENTS(account.amountLeft);
        double amount = 0.0;
        double left = 0.0;
        for (const auto &sale : account.purchases.members()) {
            amount = addMoney(amount, sale->totalPriceWdiscount);
            left = addMoney(left, sale->amountleftTobePaid.value_or(0.0));
        }
        // The map is const, so a missing account is looked up with find(); it means nothing was
        // paid yet.
        const auto paid = expected.accountPaid.find(account.id.value());
        CHECK_SAME(account.amount, amount);
        CHECK_SAME(account.amountPaid, paid == expected.accountPaid.end() ? 0.0 : paid->second);
        // What is left is checked twice, as amount less paid and as the sum of the sales' rests,
        // so the account and its sales cannot drift apart unnoticed.
        CHECK_SAME(account.amountLeft, subtractMoney(account.amount, account.amountPaid));
        CHECK_SAME(account.amountLeft, left);
    }
    const ProfitCollection totals = shop::totals();
    CHECK_CENTS(totals.sales);
    CHECK_CENTS(totals.profit);
    CHECK_CENTS(totals.credit);
    // The rests of all sales, those of init() included, though the random run never sold them
    // itself.
    CHECK_SAME(totals.credit, rests);
    CHECK_SAME(totals.sales, expected.received);
    CHECK_SAME(totals.profit, paidProfit);
    for (const RecepieCollection &invoice : SupplierInvoiceRepository().getAll()) {
        CHECK_CENTS(invoice.totalPrice);
        CHECK_CENTS(invoice.amountPaid);
        CHECK_SAME(invoice.amountPaid, expected.invoicePaid.at(invoice.id.value()));
        QVERIFY2(invoice.amountPaid <= invoice.totalPrice, qPrintable(context));
    }
}

// What one sale booked on the products and the category, as this test counts it.
struct Booked {
    // The products and quantities sold, kept because a credit sale is booked on its products only
    // when cleared, perhaps many steps later.
    QList<std::pair<qint64, int>> lines;
    // What the sale added to each product, so that a deletion takes back exactly that, whatever
    // the prices are by then.
    std::map<qint64, double> products; // by product id
    // Holds the share booked at the checkout until the sale is cleared, and the full line profit
    // from then on.
    std::map<qint64, double> categoryLines; // by product id, on the category
};

// Uses the prices stored at the moment of the call, so it must be called in the step that books
// the line. Four milks at 7 and 10 give 12; with the selling price at 12 they give 20.
double lineProfitNow(qint64 productId, int quantity)
{
    const Product product = shop::product(productId);
    return roundToCent((product.priceSelling - product.priceBought) * quantity);
}

// Taken before and after a payment; the ids only in the second set are the sales that payment
// cleared.
std::set<qint64> paidSaleIds()
{
    std::set<qint64> ids;
    for (const PurchaseCollection &sale : shop::purchases()) {
        if (sale.purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid))
            ids.insert(sale.id.value());
    }
    return ids;
}

// Splits an amount of cents into `parts` amounts of whole cents, each at least a cent.
QList<double> splitInCents(QRandomGenerator &random, double amount, int parts)
{
    // Rounded, not cut off: 0.29 x 100 comes out just under 29 as a double, and a plain cast would
    // lose a cent.
    qint64 cents = qint64(std::llround(amount * 100));
    QList<double> split;
    // The condition keeps a cent back for each part still to come. Of 900 cents in three parts,
    // the first is 1 to 898; if it is 310, the second is 1 to 589; if that is 280, the last is
    // 310. Two cents in three parts stop the loop at once and come back as one part of 0.02, so
    // there may be fewer parts than asked for.
    for (int i = 1; i < parts && cents > parts - i; ++i) {
        const qint64 part = 1 + qint64(random.bounded(quint32(cents - (parts - i))));
        split.append(double(part) / 100);
        cents -= part;
    }
    // The last part is whatever remains, so the parts add up to the amount exactly.
    split.append(double(cents) / 100);
    return split;
}

} // namespace

void CreditTest::moneyOracleHoldsAfterEveryStep()
{
    // A fixed seed makes the run the same each time. Adding, removing or reordering a draw changes
    // all the steps after it, and with them the counts checked at the end.
    QRandomGenerator random(20250305);
    const qint64 oil = shop::addProduct(
        QStringLiteral("Oil 5L"), QStringLiteral("O-5"), 812.5, 1030.25, 100000, m_dairy);
    const QList<qint64> products {
        m_milk,
        oil,
        shop::addProduct(QStringLiteral("Sugar"), QStringLiteral("S-1"), 93.1, 120.4, 100000),
        shop::addProduct(QStringLiteral("Tea"), QStringLiteral("T-1"), 0.35, 0.6, 100000),
        shop::addProduct(QStringLiteral("Bread"), QStringLiteral("B-3"), 2, 3, 100000),
        shop::addProduct(QStringLiteral("Sweet"), QStringLiteral("S-0"), 0.05, 0.1, 100000),
    };
    // Has to name exactly the products added to the Dairy category above, since only their lines
    // are booked on it.
    const std::set<qint64> dairy { m_milk, oil };
    const QList<qint64> clients { m_client, shop::addClient(QStringLiteral("Yacine Haddad")),
        shop::addClient(QStringLiteral("Nadia Saidi")) };
    std::shared_ptr<Supplier> supplier = std::make_shared<Supplier>();
    supplier->firstName = QStringLiteral("Ali");
    appDatabase().write([&] { appDatabase().suppliers().put(*supplier); });
    // What each product and the category should hold: the lines of paid sales at the
    // prices of their sale, of cleared credit sales at the prices of their clearing, and
    // on the category the share paid at the checkout of the others. The sales of init()
    // are not paid yet: their lines count from their clearing.
    std::map<qint64, double> productProfit;
    double categoryProfit = 0.0;
    std::map<qint64, Booked> booked;
    // These two were sold before the run began. Without their lines here, a payment that clears
    // them would move a profit the test does not expect.
    booked[m_saleA].lines = { { m_milk, 10 } };
    booked[m_saleB].lines = { { m_milk, 4 } };
    Expected expected;
    CreditProvider provider(nullptr);
    SupplierInvoiceProvider invoices(nullptr);
    int payments = 0;
    int splitPayments = 0;
    int deletions = 0;
    int priceChanges = 0;
    int clearedAfterChange = 0;
    int invoicePayments = 0;
    // Writes an amount as typed at the till, with two decimals: 0.1 becomes 0.10.
    const auto amountText = [](double amount) { return QString::number(amount, 'f', 2); };

    for (int step = 0; step < 400; ++step) {
        const int action = random.bounded(13);
        QList<std::pair<qint64, int>> lines;
        const int lineCount = 1 + random.bounded(3);
        for (int i = 0; i < lineCount; ++i) {
            const qint64 product = products[random.bounded(int(products.size()))];
            // A product drawn twice is dropped, so a sale has one to three lines of different
            // products. Booked is keyed by product and a clearing overwrites its category entry,
            // so a second line of one product would be lost.
            if (std::none_of(
                    lines.begin(), lines.end(), [&](auto &l) { return l.first == product; }))
                lines.append({ product, 1 + random.bounded(5) });
        }
        double total = 0.0;
        for (const auto &[id, quantity] : lines)
            total = addMoney(total, lineAmount(shop::product(id).priceSelling, quantity));
        const qint64 client = clients[random.bounded(int(clients.size()))];
        const qint64 accountOfClient = ledger::accountId(client);

        // A sale paid at once books its lines at today's prices.
        const auto bookPaid = [&](qint64 sale) {
            Booked &sold = booked[sale];
            sold.lines = lines;
            for (const auto &[id, quantity] : lines) {
                const double profit = lineProfitNow(id, quantity);
                sold.products[id] += profit;
                productProfit[id] += profit;
                if (dairy.count(id)) {
                    sold.categoryLines[id] += profit;
                    categoryProfit += profit;
                }
            }
        };
        // A payment, typed or handed to the service, and the sales it cleared.
        const auto takePayment = [&](CreditCollection &account, double amount, bool typed) {
            // Has to be taken before the payment, or the sales it clears could not be told from
            // those paid earlier.
            const std::set<qint64> paidBefore = paidSaleIds();
            if (typed) {
                auto *record
                    = new CreditRecord(std::make_shared<CreditCollection>(account), &provider);
                QCOMPARE(provider.updateCredit(record, amountText(amount)),
                    CreditProvider::PaymentApplied);
            } else {
                auto sales = account.purchases.members();
                CreditService().applyPayment(account.id.value(), sales, amount);
            }
            expected.received = addMoney(expected.received, amount);
            expected.accountPaid[account.id.value()]
                = addMoney(expected.accountPaid[account.id.value()], amount);
            ++payments;
            // A cleared sale books its lines at today's prices; its category gets the rest.
            for (const qint64 sale : paidSaleIds()) {
                if (paidBefore.count(sale))
                    continue;
                Booked &cleared = booked[sale];
                for (const auto &[id, quantity] : cleared.lines) {
                    const double profit = lineProfitNow(id, quantity);
                    cleared.products[id] += profit;
                    productProfit[id] += profit;
                    if (dairy.count(id)) {
                        // The category may already hold the share paid at the checkout, so only
                        // the difference is added. Four milks for 40 with 10 paid put 3 of the 12
                        // profit there; clearing them adds 9, or 17 if the line is worth 20 by
                        // then.
                        categoryProfit += profit - cleared.categoryLines[id];
                        cleared.categoryLines[id] = profit;
                    }
                }
                clearedAfterChange += priceChanges > 0 ? 1 : 0;
            }
        };

        // Actions 0 to 2 are sales paid at once, the last of them with a client named. They count
        // as money received but not as paid on an account.
        if (action < 3) {
            const qint64 sale = ledger::sell(
                *m_checkout, lines, action < 2 ? QString() : QStringLiteral("client"), client);
            QVERIFY(sale);
            expected.received = addMoney(expected.received, total);
            bookPaid(sale);
        } else if (action < 6) {
            // Nothing, part, or all of it paid now.
            const int kind = random.bounded(3);
            // generateDouble() stays below 1 and floor() cuts to the cent, so a part payment is
            // never more than the total; it can come out as 0.
            const double paid = kind == 0 ? 0.0
                : kind == 2               ? total
                                          : std::floor(random.generateDouble() * total * 100) / 100;
            const qint64 sale = ledger::sell(
                *m_checkout, lines, kind == 2 ? QStringLiteral("all") : amountText(paid), client);
            QVERIFY(sale);
            // Money paid at the checkout counts on the account as well as in the money received,
            // just as a later payment does.
            expected.received = addMoney(expected.received, paid);
            expected.accountPaid[accountOfClient]
                = addMoney(expected.accountPaid[accountOfClient], paid);
            // Paid in full, it is a paid sale; otherwise the category gets the share paid.
            if (kind == 2)
                bookPaid(sale);
            Booked &sold = booked[sale];
            sold.lines = lines;
            for (const auto &[id, quantity] : lines) {
                // A sale paid in full was booked by bookPaid() just above; going on here would put
                // its profit on the category twice.
                if (!dairy.count(id) || paid <= 0.0 || kind == 2)
                    continue;
                // The category gets the profit in proportion to what was paid, rounded line by
                // line, while the products get nothing until the sale is cleared.
                const double share = roundToCent(paid / total * lineProfitNow(id, quantity));
                sold.categoryLines[id] += share;
                categoryProfit += share;
            }
        } else if (action < 8) {
            CreditCollection account = ledger::account(client);
            // Nothing is owed, so no payment could be accepted. The step wrote nothing, and the
            // checks are skipped with it.
            if (account.amountLeft < 0.005)
                continue;
            // All of what is left, or an arbitrary amount of cents, or what is left in
            // three parts (3.10 + 2.80 + 3.10).
            const int kind = random.bounded(3);
            if (kind == 2) {
                for (const double part : splitInCents(random, account.amountLeft, 3)) {
                    takePayment(account, part, random.bounded(2) == 0);
                    // Read again after each part, because the next one needs the sales and the
                    // rest as this one left them.
                    account = ledger::account(client);
                }
                ++splitPayments;
            } else {
                // At least one cent, since a random part can be cut to 0, which would be refused.
                // As something is owed in whole cents, 0.01 is never too much.
                const double amount = kind == 0
                    ? account.amountLeft
                    : qMax(
                        0.01, std::floor(random.generateDouble() * account.amountLeft * 100) / 100);
                takePayment(account, amount, random.bounded(2) == 0);
            }
        } else if (action < 10) {
            const QList<PurchaseCollection> sales = shop::purchases();
            if (sales.isEmpty())
                continue;
            PurchaseCollection sale = sales[random.bounded(int(sales.size()))];
            const CreditCollection *account = sale.credit.value();
            // Noted before the deletion takes the sale off its account; 0 stands for a sale
            // without one.
            const qint64 accountId = account ? account->id.value() : 0;
            // The whole price is taken back, which is right only for a sale paid in full. With any
            // other answer the books stay as they are, and the checks below then prove that the
            // store did too.
            if (SalesService().deletePurchase(sale) == PurchaseDeletion::Deleted) {
                expected.received = subtractMoney(expected.received, sale.totalPriceWdiscount);
                if (accountId)
                    expected.accountPaid[accountId]
                        = subtractMoney(expected.accountPaid[accountId], sale.totalPriceWdiscount);
                ++deletions;
                const Booked &gone = booked[sale.id.value()];
                for (const auto &[id, profit] : gone.products)
                    productProfit[id] -= profit;
                for (const auto &[id, profit] : gone.categoryLines)
                    categoryProfit -= profit;
                // Comes last, because gone refers to the entry that is erased here.
                booked.erase(sale.id.value());
            }
        } else if (action < 11) {
            // The shop changes a price between sales, payments and deletions.
            Product changed = shop::product(products[random.bounded(int(products.size()))]);
            // A margin of 5 to 64 percent. With 30, milk bought at 7 would sell at 9.10; with 25,
            // milk sold at 10 would count as bought at 8. Among the smallest prices it can round
            // away: 0.05 x 1.05 comes back to 0.05.
            const double margin = 0.05 + random.bounded(60) / 100.0;
            if (random.bounded(2) == 0)
                changed.priceSelling = roundToCent(changed.priceBought * (1.0 + margin));
            else
                changed.priceBought = roundToCent(changed.priceSelling / (1.0 + margin));
            appDatabase().write([&] { appDatabase().products().put(changed); });
            ++priceChanges;
        } else if (action < 12) {
            // A supplier invoice of these lines at their buying prices, part paid.
            RecepieCollection invoice;
            invoice.name = QStringLiteral("invoice-%1").arg(step);
            for (const auto &[id, quantity] : lines)
                invoice.totalPrice = addMoney(
                    invoice.totalPrice, lineAmount(shop::product(id).priceBought, quantity));
            invoice.amountPaid
                = std::floor(random.generateDouble() * invoice.totalPrice * 100) / 100;
            invoice.createdAt = invoice.updatedAt = Clock::now();
            invoice.supplier.setValue(supplier);
            SupplierInvoiceRepository().add(invoice);
            // The id is read after add(), which is what gives the new invoice one.
            expected.invoicePaid[invoice.id.value()] = invoice.amountPaid;
        } else {
            // Raising what was paid on an invoice, in cents typed, in parts or all of it.
            const QList<RecepieCollection> stored = SupplierInvoiceRepository().getAll();
            if (stored.isEmpty())
                continue;
            SupplierInvoiceRecord record(
                std::make_shared<RecepieCollection>(stored[random.bounded(int(stored.size()))]));
            if (record.amountLeft() < 0.01)
                continue;
            // The parts are worked out once, from what was left before the first raise, and add up
            // to it; that is why nothing is left after the loop.
            for (const double part :
                splitInCents(random, record.amountLeft(), 1 + random.bounded(3))) {
                QCOMPARE(invoices.raiseAmountPaid(&record, amountText(part)),
                    SupplierInvoiceProvider::AmountRaised);
                expected.invoicePaid[record.id()]
                    = addMoney(expected.invoicePaid[record.id()], part);
                ++invoicePayments;
            }
            QCOMPARE(record.amountLeft(), 0.0);
        }

        // Has to carry this name, as CHECK_SAME below reads it.
        const QString context = where(step, action);
        checkBooks(expected, context);
        // Without this the run would go on after a failed check, as those checks return only from
        // checkBooks() or from a lambda.
        if (QTest::currentTestFailed())
            return;
        // The expected profits are summed as plain doubles and rounded only here, so tiny binary
        // remainders gather in the sums without reaching the comparison.
        for (const qint64 id : products)
            CHECK_SAME(shop::product(id).profit, roundToCent(productProfit[id]));
        CHECK_SAME(
            shop::category(m_dairy).categoryProfit.value_or(0.0), roundToCent(categoryProfit));
    }
    // The run went through every kind of step.
    QVERIFY(payments > 20 && splitPayments > 5 && deletions > 10 && priceChanges > 10
        && clearedAfterChange > 5 && invoicePayments > 10);
    // Some sales must still be unpaid at the end, so that the checks on rests and credit had more
    // than zeros to compare.
    QVERIFY(shop::totals().credit > 0.0);
    QVERIFY(shop::purchases().size() > 20);
}

// Starts a QCoreApplication without a GUI, which is enough for the event loop that
// QSignalSpy::wait() runs.
QTEST_GUILESS_MAIN(CreditTest)
#include "tst_credit.moc"

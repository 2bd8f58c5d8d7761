// Recording the checkout's cart as a sale: the three payment options with exact
// figures, the stock batches, refused inputs and a failure half-way.
#include "checkoutprovider.h"
#include "clock.h"
#include "profithistory.h"
#include "profitrepository.h"
#include "salesfixture.h"
#include "salesservice.h"
#include "salesteps.h"
#include "storeerror.h"
#include "temporarydatabase.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kavorlent;
namespace shop = kavorlent::test::shop;

namespace {

// The clock is pinned to this moment in init(), so dates stamped by a sale can be compared for
// equality rather than within a tolerance.
const DateTime saleTime = DateTime::fromLocal(QDate(2025, 3, 5), QTime(14, 5, 9), 123456);

// Looks for the sale's id among the linked purchases, for both a client and a credit account.
bool holds(const ToMany<PurchaseCollection> &purchases, qint64 id)
{
    return purchases.contains(id);
}

} // namespace

// Lets the data tables carry these enums as column types for addColumn and QFETCH.
Q_DECLARE_METATYPE(kavorlent::PurchaseStatus)
Q_DECLARE_METATYPE(kavorlent::SaleStep)

class SaleRecordingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of a data table, so no row sees what another one sold.
    void init();
    void cleanup();

    void quickSaleBooksEveryFigure();
    void clientSaleIsAddedToTheClient();
    void amountsWithoutExactBinaryFormAreBookedInCents();
    void shownStockFollowsTheSale();
    // Qt Test pairs a slot with its table by name: creditSale_data() fills the rows with which
    // creditSale() is run. Renaming one without the other breaks the pair.
    void creditSale_data();
    void creditSale();
    void refusedPaymentsWriteNothing_data();
    void refusedPaymentsWriteNothing();
    void stockBatches_data();
    void stockBatches();
    void figuresBeyondAShopAreRefused();
    void aDamagedTotalIsNotWrittenAgain();
    void failureHalfWayLeavesStoreAndCart_data();
    void failureHalfWayLeavesStoreAndCart();

private:
    // 2 x milk (bought 100, sold 150, Dairy) and 1 x bread (50, 80, Bakery): 380 due.
    void fillWorkedCart();
    // The history a product must hold after its first sale in a test, with `profit` as the only
    // entry's figure.
    QString historyText(double profit) const;

    std::unique_ptr<TemporaryDatabase> m_database;
    std::unique_ptr<CheckoutProvider> m_checkout;
    // Record ids handed out by the fixture, assigned anew by every init().
    qint64 m_dairy = 0;
    qint64 m_bakery = 0;
    qint64 m_milk = 0;
    qint64 m_bread = 0;
    qint64 m_client = 0;
};

// Builds the same small shop for each test. Bakery starts with a profit of 5 and Dairy with none,
// so a test can tell adding to a category's figure from overwriting it: 30 earned on bread must
// give 35.
void SaleRecordingTest::init()
{
    // Pinned before the first record is made, so anything that asks Clock for the time from here
    // on gets saleTime.
    Clock::setFixedNow(saleTime);
    m_database = std::make_unique<TemporaryDatabase>();
    shop::seedTotals();
    m_dairy = shop::addCategory(QStringLiteral("Dairy"));
    m_bakery = shop::addCategory(QStringLiteral("Bakery"), 5.0);
    m_milk = shop::addProduct(
        QStringLiteral("Milk 1L"), QStringLiteral("MILK-1"), 100, 150, 10, m_dairy);
    m_bread
        = shop::addProduct(QStringLiteral("Bread"), QStringLiteral("BREAD-1"), 50, 80, 5, m_bakery);
    m_client = shop::addClient(QStringLiteral("Amina Benali"));
    // Made once the database and its records exist, and dropped before the database in cleanup().
    m_checkout = std::make_unique<CheckoutProvider>(nullptr);
    // Pages come at the next turn of the event loop rather than after the program's wait.
    m_checkout->setLoadDelay(0);
}

// Runs after a failed test too, so it must undo whatever a test can leave behind in the process:
// the step hook, the open database and the pinned clock.
void SaleRecordingTest::cleanup()
{
    // First of all, because the hook set by the failure test refers to local variables of a
    // function that has returned by now.
    setSaleStepHook({});
    m_checkout.reset();
    m_database.reset();
    Clock::setFixedNow(std::nullopt);
}

// The profit in this cart is 2 x (150 - 100) = 100 for Dairy and 80 - 50 = 30 for Bakery, 130
// together. The expected figures of most tests here derive from these numbers, so a change to the
// cart or to the prices in init() reaches all of them.
void SaleRecordingTest::fillWorkedCart()
{
    // Adding a product starts its line at one unit; milk is then set to 2 and bread stays at 1.
    m_checkout->addToCart(m_milk);
    QCOMPARE(
        m_checkout->editQuantity(m_milk, QStringLiteral("2")), CheckoutProvider::QuantityChanged);
    m_checkout->addToCart(m_bread);
    QCOMPARE(m_checkout->subtotal(), 380.0);
}

// Writes out the whole JSON text, with the date before the profit and no spaces, since the tests
// compare the stored history as a string and not as parsed values.
QString SaleRecordingTest::historyText(double profit) const
{
    return QStringLiteral("[{\"date\":\"%1\",\"profit\":%2}]")
        .arg(saleTime.toLocalText(), jsonRealText(profit));
}

// The table must not go on offering units that were just sold.
void SaleRecordingTest::shownStockFollowsTheSale()
{
    // The spy is connected before the page is asked for, so the signal cannot slip by; wait() then
    // runs the event loop for at most five seconds.
    QSignalSpy loaded(m_checkout.get(), &CheckoutProvider::productsChanged);
    m_checkout->loadPage(false);
    QVERIFY(loaded.wait(5000));
    // Fills the search results as well, a second list that shows milk and has to follow the sale
    // just like the page.
    m_checkout->search(QStringLiteral("milk"));
    // Gives -1 for a product that is not in the list, so a missing row cannot pass for one that
    // has sold out.
    const auto quantityOf = [](const QVariantList &products, qint64 id) {
        for (const QVariant &product : products) {
            if (product.toMap().value(QStringLiteral("id")).toLongLong() == id)
                return product.toMap().value(QStringLiteral("quantity")).toLongLong();
        }
        return qint64(-1);
    };
    QCOMPARE(quantityOf(m_checkout->productsList(), m_milk), 10);

    fillWorkedCart();
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);

    // 10 - 2 milk and 5 - 1 bread, read from the lists already loaded: the test asks for no new
    // page and no new search after the sale.
    QCOMPARE(quantityOf(m_checkout->productsList(), m_milk), 8);
    QCOMPARE(quantityOf(m_checkout->productsList(), m_bread), 4);
    QCOMPARE(quantityOf(m_checkout->searchResultsList(), m_milk), 8);
}

// Follows one paid sale through each record it touches: the lines, the purchase, the running
// totals, the products and the categories.
void SaleRecordingTest::quickSaleBooksEveryFigure()
{
    fillWorkedCart();
    QSignalSpy recorded(m_checkout.get(), &CheckoutProvider::saleRecorded);

    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);
    QCOMPARE(recorded.count(), 1);
    QVERIFY(m_checkout->cart().empty());

    // The lines are expected in the order of the cart, milk before bread; the indexes below rely
    // on it.
    const QList<BillingItemCollection> lines = shop::billingItems();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].name, QStringLiteral("Milk 1L"));
    QCOMPARE(lines[0].price, 150.0);
    QCOMPARE(lines[0].quantity, 2);
    QCOMPARE(lines[0].productId, m_milk);
    QCOMPARE(lines[0].barCode, QStringLiteral("MILK-1"));
    QCOMPARE(lines[1].productId, m_bread);
    QCOMPARE(lines[1].quantity, 1);
    // The line names its product twice, by the plain productId and by a link to the record, and
    // both must lead to the same one.
    QCOMPARE(lines[0].product.value()->id.value(), m_milk);

    QList<PurchaseCollection> purchases = shop::purchases();
    QCOMPARE(purchases.size(), 1);
    PurchaseCollection &sale = purchases[0];
    QCOMPARE(sale.identifier.size(), 36);
    QCOMPARE(sale.totalAmount, 380.0);
    QCOMPARE(sale.discount, 0.0);
    QCOMPARE(sale.totalPriceWdiscount, 380.0);
    // All 130 of profit is booked at once. Nothing is owed, so neither creditProfit nor the amount
    // left holds anything.
    QCOMPARE(sale.profit, std::optional<double>(130.0));
    QCOMPARE(sale.creditProfit, std::optional<double>(0.0));
    QCOMPARE(sale.amountleftTobePaid, std::optional<double>(0.0));
    QCOMPARE(sale.purchaseStatus, purchaseStatusNumber(PurchaseStatus::paid));
    // clientId stays unset for each way of paying tested here; a client's sale is found through
    // the client's own list of purchases.
    QVERIFY(!sale.clientId);
    QCOMPARE(sale.createdAt, saleTime);
    QCOMPARE(sale.items.size(), 2);
    QVERIFY(sale.items.contains(lines[0].id) && sale.items.contains(lines[1].id));
    QVERIFY(!sale.credit.hasValue());

    // The totals started from seedTotals(), so they show this sale alone: 380 taken, 130 earned,
    // nothing on credit.
    const ProfitCollection totals = shop::totals();
    QCOMPARE(totals.sales, 380.0);
    QCOMPARE(totals.profit, 130.0);
    QCOMPARE(totals.credit, 0.0);

    const Product milk = shop::product(m_milk);
    QCOMPARE(milk.profit, 100.0);
    QCOMPARE(milk.quantity, 8);
    QCOMPARE(milk.profitHistory, std::optional<QString>(historyText(100.0)));
    const Product bread = shop::product(m_bread);
    QCOMPARE(bread.profit, 30.0);
    QCOMPARE(bread.quantity, 4);
    QCOMPARE(bread.profitHistory, std::optional<QString>(historyText(30.0)));

    // Milk's 100 is Dairy's first profit, while bread's 30 joins the 5 that Bakery had from
    // init(): 35.
    QCOMPARE(shop::category(m_dairy).categoryProfit, std::optional<double>(100.0));
    QCOMPARE(shop::category(m_bakery).categoryProfit, std::optional<double>(35.0));
}

// Sugar gives 105.9 and milk 150, so 255.9 is due; the profit is 42.9 + 50 = 92.9. Each sum must
// be the very double that its decimal text stands for, with no trace of the multiplications.
void SaleRecordingTest::amountsWithoutExactBinaryFormAreBookedInCents()
{
    // 3.53 x 30 is 105.89999999999999 in doubles, (3.53 - 2.1) x 30 is 42.899999999999991.
    const qint64 sugar
        = shop::addProduct(QStringLiteral("Sugar"), QStringLiteral("S-1"), 2.1, 3.53, 100, m_dairy);
    m_checkout->addToCart(sugar);
    QCOMPARE(
        m_checkout->editQuantity(sugar, QStringLiteral("30")), CheckoutProvider::QuantityChanged);
    m_checkout->addToCart(m_milk);
    QCOMPARE(m_checkout->subtotal(), 255.9);
    // QCOMPARE lets doubles differ by a tiny relative amount and would accept a sum that is off in
    // its last digits. The plain == does not, which is why it is used for the figures below too.
    QVERIFY(m_checkout->subtotal() == 255.9);
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);

    const ProfitCollection totals = shop::totals();
    // 17 significant digits are enough to tell any two doubles apart, so a failure shows the stray
    // digits.
    QVERIFY2(totals.sales == 255.9, qPrintable(QString::number(totals.sales, 'g', 17)));
    QVERIFY2(totals.profit == 92.9, qPrintable(QString::number(totals.profit, 'g', 17)));
    const Product product = shop::product(sugar);
    QVERIFY2(product.profit == 42.9, qPrintable(QString::number(product.profit, 'g', 17)));
    // Here 42.9 is spelled out instead of going through historyText(), so the stored text itself
    // is held to the short form.
    QCOMPARE(product.profitHistory,
        std::optional(
            QStringLiteral("[{\"date\":\"%1\",\"profit\":42.9}]").arg(saleTime.toLocalText())));
    // Sugar and milk are both in Dairy, which therefore gets the whole 92.9.
    QVERIFY(*shop::category(m_dairy).categoryProfit == 92.9);
    const PurchaseCollection sale = shop::purchases().constFirst();
    QVERIFY(sale.totalAmount == 255.9 && *sale.profit == 92.9);
    // Each line keeps the profit it booked.
    const QList<BillingItemCollection> lines = shop::billingItems();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].profit == std::optional(42.9));
    QVERIFY(lines[1].profit == std::optional(50.0));
}

// A client's sale is booked with the same figures as a quick sale; what differs is that the
// client's list of purchases then holds it.
void SaleRecordingTest::clientSaleIsAddedToTheClient()
{
    fillWorkedCart();
    QCOMPARE(m_checkout->associateClientSale(m_client), CheckoutProvider::Recorded);

    const QList<PurchaseCollection> purchases = shop::purchases();
    QCOMPARE(purchases.size(), 1);
    QCOMPARE(purchases[0].purchaseStatus, purchaseStatusNumber(PurchaseStatus::paid));
    QCOMPARE(purchases[0].profit, std::optional<double>(130.0));
    QVERIFY(!purchases[0].clientId);
    QVERIFY(holds(shop::client(m_client).purchases, purchases[0].id));
    QCOMPARE(shop::totals().sales, 380.0);
    QCOMPARE(shop::totals().profit, 130.0);
    // The client's account is not touched by a paid sale.
    const CreditCollection *account = shop::client(m_client).credit.value();
    QVERIFY(account);
    QCOMPARE(account->amount, 0.0);
    QVERIFY(account->purchases.isEmpty());
}

// `left` is what the client still owes, `creditProfit` the profit parked on the sale until then,
// and `saleProfit` the profit booked on it at once. The other columns are the shop's totals, the
// two categories and milk after the sale. For 100 paid of 380, Dairy gets 26.32 and Bakery 7.89 on
// top of its 5, while the total profit waits at 0.
void SaleRecordingTest::creditSale_data()
{
    QTest::addColumn<QString>("paidText");
    QTest::addColumn<PurchaseStatus>("status");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("creditProfit");
    QTest::addColumn<double>("saleProfit");
    QTest::addColumn<double>("sales");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("profit");
    QTest::addColumn<double>("dairy");
    QTest::addColumn<double>("bakery");
    QTest::addColumn<double>("milkProfit");

    // The categories' shares paid, in cents: 100/380 of 100 and of 30.
    QTest::newRow("part paid") << "100" << PurchaseStatus::inProgress << 280.0 << 130.0 << 0.0
                               << 100.0 << 280.0 << 0.0 << 26.32 << 5.0 + 7.89 << 0.0;
    // With nothing paid there is no share to hand out: Dairy stays at 0 and Bakery at its starting
    // 5.
    QTest::newRow("nothing paid") << "0" << PurchaseStatus::pending << 380.0 << 130.0 << 0.0 << 0.0
                                  << 380.0 << 0.0 << 0.0 << 5.0 << 0.0;
    // Paid in full: booked at once like a quick sale, nothing left parked.
    QTest::newRow("paid in full") << "380" << PurchaseStatus::paid << 0.0 << 0.0 << 130.0 << 380.0
                                  << 0.0 << 130.0 << 100.0 << 35.0 << 100.0;
}

// Runs each row through the same checks. What is paid goes to sales and what is left to credit, so
// the two always add up to the 380 due.
void SaleRecordingTest::creditSale()
{
    QFETCH(QString, paidText);
    QFETCH(PurchaseStatus, status);
    QFETCH(double, left);
    fillWorkedCart();

    QCOMPARE(m_checkout->creditSale(paidText, m_client), CheckoutProvider::Recorded);
    QVERIFY(m_checkout->cart().empty());

    QList<PurchaseCollection> purchases = shop::purchases();
    QCOMPARE(purchases.size(), 1);
    PurchaseCollection &sale = purchases[0];
    QCOMPARE(sale.purchaseStatus, purchaseStatusNumber(status));
    QCOMPARE(sale.totalAmount, 380.0);
    QCOMPARE(sale.amountleftTobePaid, std::optional<double>(left));
    // QTEST compares with the column of that name in the current row, without a QFETCH for each
    // figure.
    QTEST(*sale.creditProfit, "creditProfit");
    QTEST(*sale.profit, "saleProfit");
    // What the categories got at the checkout, so that the clearing gives only the rest.
    QCOMPARE(sale.paidAtCheckout,
        status == PurchaseStatus::paid ? std::nullopt : std::optional<double>(380.0 - left));
    QVERIFY(!sale.clientId);

    const ProfitCollection totals = shop::totals();
    QTEST(totals.sales, "sales");
    QTEST(totals.credit, "credit");
    QTEST(totals.profit, "profit");
    QTEST(*shop::category(m_dairy).categoryProfit, "dairy");
    QTEST(*shop::category(m_bakery).categoryProfit, "bakery");
    QTEST(shop::product(m_milk).profit, "milkProfit");
    // Stock leaves the shelf with the sale, whatever part of it was paid.
    QCOMPARE(shop::product(m_milk).quantity, 8);
    QCOMPARE(shop::product(m_bread).quantity, 4);
    // A product's history gets its entry only when the profit is booked, so an unpaid or part paid
    // sale leaves it empty.
    QCOMPARE(shop::product(m_milk).profitHistory.has_value(), status == PurchaseStatus::paid);

    const CreditCollection *account = shop::client(m_client).credit.value();
    QVERIFY(account);
    // The account was new in init(), so its figures come from this sale alone; for the first row
    // 380 = 100 paid + 280 left. A sale paid in full still goes through the account, with 0 left.
    QCOMPARE(account->amount, 380.0);
    QCOMPARE(account->amountPaid, 380.0 - left);
    QCOMPARE(account->amountLeft, left);
    QCOMPARE(account->updatedAt, saleTime);
    QVERIFY(holds(account->purchases, sale.id));
    // The link runs both ways: the account lists the sale, and the sale points back to the
    // account.
    QCOMPARE(sale.credit.value()->id.value(), account->id.value());
}

// Each row is wrong in one respect only, so the outcome names that fault and no other.
// `withAccount` counts only for a known client, and `paidText` only for a credit sale.
void SaleRecordingTest::refusedPaymentsWriteNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("paidText");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<bool>("knownClient");
    QTest::addColumn<CheckoutProvider::SaleOutcome>("outcome");

    const auto missing = CheckoutProvider::AmountPaidMissing;
    QTest::newRow("empty") << "add_to_credit"
                           << "" << true << true << missing;
    // Blanks count as no amount at all, not as text that cannot be read.
    QTest::newRow("blanks") << "add_to_credit"
                            << "  " << true << true << missing;
    const auto unreadable = CheckoutProvider::AmountPaidUnreadable;
    QTest::newRow("letters") << "add_to_credit"
                             << "abc" << true << true << unreadable;
    QTest::newRow("comma") << "add_to_credit"
                           << "1,5" << true << true << unreadable;
    QTest::newRow("nan") << "add_to_credit"
                         << "nan" << true << true << unreadable;
    QTest::newRow("inf") << "add_to_credit"
                         << "inf" << true << true << unreadable;
    // 1e400 is too large for a double, while 1e308 in the next row is still a finite one and meets
    // the shop's own limit instead.
    QTest::newRow("beyond doubles") << "add_to_credit"
                                    << "1e400" << true << true << unreadable;
    QTest::newRow("beyond the shop's bound") << "add_to_credit"
                                             << "1e308" << true << true << unreadable;
    QTest::newRow("negative") << "add_to_credit"
                              << "-5" << true << true << CheckoutProvider::AmountPaidNegative;
    QTest::newRow("above the total")
        << "add_to_credit"
        << "380.5" << true << true << CheckoutProvider::AmountPaidAboveTotal;
    // An amount finer than a cent is refused, not rounded: 15.004 does not become 15, nor 0.004 a
    // payment of nothing.
    QTest::newRow("three decimals")
        << "add_to_credit"
        << "15.004" << true << true << CheckoutProvider::AmountPaidBeyondCents;
    QTest::newRow("less than a cent")
        << "add_to_credit"
        << "0.004" << true << true << CheckoutProvider::AmountPaidBeyondCents;
    // 100 would be a good payment for this cart, which leaves the missing account as the only
    // reason to refuse.
    QTest::newRow("no credit account")
        << "add_to_credit"
        << "100" << false << true << CheckoutProvider::NoCreditAccount;
    QTest::newRow("credit, unknown client")
        << "add_to_credit"
        << "100" << true << false << CheckoutProvider::NoClientChosen;
    QTest::newRow("client sale, unknown client")
        << "associate_client"
        << "" << true << false << CheckoutProvider::NoClientChosen;
}

// A refusal must leave no mark, neither in the store nor in the cart the cashier goes back to.
void SaleRecordingTest::refusedPaymentsWriteNothing()
{
    QFETCH(QString, method);
    QFETCH(QString, paidText);
    QFETCH(bool, withAccount);
    QFETCH(bool, knownClient);
    QFETCH(CheckoutProvider::SaleOutcome, outcome);
    // 999 takes the place of a client who is not in the store.
    const qint64 client
        = knownClient ? shop::addClient(QStringLiteral("Yacine"), withAccount) : 999;
    fillWorkedCart();
    // Taken after the client is added and the cart filled, so a difference later on can only come
    // from the refused sale.
    const QList<QByteArray> before = shop::dump();

    if (method == QLatin1String("add_to_credit")) {
        // checkPayment() is given only the method and the text. It cannot know of a missing client
        // or account, so those two outcomes are asked of creditSale() alone.
        if (outcome != CheckoutProvider::NoCreditAccount
            && outcome != CheckoutProvider::NoClientChosen)
            QCOMPARE(m_checkout->checkPayment(method, paidText), outcome);
        QCOMPARE(m_checkout->creditSale(paidText, client), outcome);
    } else {
        QCOMPARE(m_checkout->associateClientSale(client), outcome);
    }

    QCOMPARE(shop::dump(), before);
    QCOMPARE(m_checkout->cart().size(), size_t(2));
    QCOMPARE(m_checkout->subtotal(), 380.0);
}

// The first two lists belong together by index: quantity i was added age i days before the sale.
// Units are taken from the oldest batch on, and a batch that reaches zero is removed.
void SaleRecordingTest::stockBatches_data()
{
    QTest::addColumn<QList<qint64>>("batchQuantities");
    QTest::addColumn<QList<int>>("batchAgeDays"); // how many days before the sale
    QTest::addColumn<int>("sold");
    QTest::addColumn<QList<qint64>>("left"); // remaining quantities, oldest first

    // The older batch gives its 3 and disappears, the newer one gives the missing 1 and keeps 4.
    QTest::newRow("first used up")
        << QList<qint64> { 3, 5 } << QList<int> { 10, 2 } << 4 << QList<qint64> { 4 };
    // The batches hold 8 and 10 are sold. The product's own stock of 20 allows it, so the sale
    // goes through and both batches are gone.
    QTest::newRow("more than all batches")
        << QList<qint64> { 3, 5 } << QList<int> { 10, 2 } << 10 << QList<qint64> {};
    // The need ends with the first batch, so the second keeps its 5 and its old time stamp.
    QTest::newRow("exactly the first")
        << QList<qint64> { 3, 5 } << QList<int> { 10, 2 } << 3 << QList<qint64> { 5 };
    // Stored newest first: the oldest by date is still used first.
    QTest::newRow("oldest by date, not by id")
        << QList<qint64> { 5, 3 } << QList<int> { 2, 10 } << 4 << QList<qint64> { 4 };
    // The batch of -2 is settled first and raises the need from 2 to 4; the next batch then keeps
    // 5 - 4 = 1.
    QTest::newRow("negative batch adds to the need")
        << QList<qint64> { -2, 5 } << QList<int> { 10, 2 } << 2 << QList<qint64> { 1 };
}

// Sells rice from the given batches and compares what is left of them, oldest first.
void SaleRecordingTest::stockBatches()
{
    QFETCH(QList<qint64>, batchQuantities);
    QFETCH(QList<int>, batchAgeDays);
    QFETCH(int, sold);
    QFETCH(QList<qint64>, left);
    const qint64 rice
        = shop::addProduct(QStringLiteral("Rice"), QStringLiteral("RICE-5"), 10, 12, 20);
    for (qsizetype i = 0; i < batchQuantities.size(); ++i)
        shop::addBatch(rice, batchQuantities[i], saleTime.addSecs(-86400 * batchAgeDays[i]));

    m_checkout->addToCart(rice);
    QCOMPARE(
        m_checkout->editQuantity(rice, QString::number(sold)), CheckoutProvider::QuantityChanged);
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);

    QList<ZakatCollection> batches = shop::batches(rice);
    // Sorted by date to match the order of the `left` column, whatever order the batches are read
    // in.
    std::sort(batches.begin(), batches.end(),
        [](const auto &a, const auto &b) { return a.dateAdded < b.dateAdded; });
    QList<qint64> remaining;
    for (const ZakatCollection &batch : batches) {
        remaining.append(batch.quantity);
        // Only a batch that gave something is touched.
        const bool gave = batchQuantities.indexOf(batch.quantity) < 0;
        // A batch counts as having given when its quantity is not among the starting ones: 4 is
        // not in {3, 5}, so that batch must carry the time of the sale, while an untouched 5 must
        // not. A new row must therefore not leave a batch at another's starting quantity.
        QCOMPARE(batch.updatedAt == saleTime, gave);
    }
    QCOMPARE(remaining, left);
}

void SaleRecordingTest::figuresBeyondAShopAreRefused()
{
    // A price stored before prices had bounds: two of them make an infinite total.
    const qint64 gold
        = shop::addProduct(QStringLiteral("Gold"), QStringLiteral("GOLD-1"), 1, 1e308, 5, m_dairy);
    m_checkout->addToCart(gold);
    QCOMPARE(
        m_checkout->editQuantity(gold, QStringLiteral("2")), CheckoutProvider::QuantityChanged);
    const QList<QByteArray> before = shop::dump();

    // 2 x 1e308 is more than a double can hold, and each of the three payment options has to
    // refuse the infinite total.
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::TotalBeyondBounds);
    QCOMPARE(m_checkout->associateClientSale(m_client), CheckoutProvider::TotalBeyondBounds);
    // Paying 0 is allowed in itself, as the pending credit sale shows, so only the total can be
    // the reason here.
    QCOMPARE(
        m_checkout->creditSale(QStringLiteral("0"), m_client), CheckoutProvider::TotalBeyondBounds);
    // The service is called without the checkout in front of it. A single unit at 1e308 is a
    // finite total, so this needs a bound and not just a test for infinity.
    const SaleLines lines { saleLineFor(std::make_shared<Product>(shop::product(gold)), 1) };
    QVERIFY_THROWS_EXCEPTION(StoreError, SalesService().createPaidPurchase(lines, 1e308));
    // An ordinary line this time, one milk at 150, where only the negative amount is out of place.
    const SaleLines milk { saleLineFor(std::make_shared<Product>(shop::product(m_milk)), 1) };
    QVERIFY_THROWS_EXCEPTION(
        StoreError, SalesService().recordCreditSale(milk, PurchaseStatus::pending, -5, 150));
    QCOMPARE(shop::dump(), before);
    QCOMPARE(m_checkout->cart().size(), size_t(1));
}

// Both undoing a sale and applying another line change the running totals, so both must stop at a
// total that is not a number and write nothing.
void SaleRecordingTest::aDamagedTotalIsNotWrittenAgain()
{
    fillWorkedCart();
    QCOMPARE(m_checkout->quickSale(), CheckoutProvider::Recorded);
    // A running total made NaN by an earlier program: nothing may build on it.
    ProfitCollection totals = shop::totals();
    totals.sales = qQNaN();
    ProfitRepository().update(totals);
    QList<BillingItemCollection> lines = shop::billingItems();
    // The dump is taken with the NaN already stored. It compares bytes, which works here, whereas
    // NaN never equals itself as a double.
    const QList<QByteArray> before = shop::dump();

    QVERIFY_THROWS_EXCEPTION(StoreError, SalesService().deletePurchase(shop::purchases().first()));
    QVERIFY_THROWS_EXCEPTION(StoreError, SalesService().applySaleLine(lines.first()));
    QCOMPARE(shop::dump(), before);
}

// Crosses the three payment options with the four steps they share, then adds one step for the
// client sale and one for the credit sale, 14 rows in all.
void SaleRecordingTest::failureHalfWayLeavesStoreAndCart_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<SaleStep>("step");
    QTest::addColumn<int>("occurrence"); // which pass of the step fails

    const QList<std::pair<const char *, SaleStep>> steps {
        { "lines saved", SaleStep::LinesSaved },
        { "second line applied", SaleStep::LineApplied },
        { "purchase stored", SaleStep::PurchaseStored },
        { "batches consumed", SaleStep::BatchesConsumed },
    };
    // LineApplied is reached once for each line. It fails at the second pass, when milk's figures
    // are already applied and have to be taken back; the other steps fail the first time.
    for (const char *method : { "quick_add", "associate_client", "add_to_credit" }) {
        for (const auto &[name, step] : steps) {
            QTest::addRow("%s, %s", method, name)
                << QString::fromLatin1(method) << step << (step == SaleStep::LineApplied ? 2 : 1);
        }
    }
    QTest::newRow("associate_client, client saved")
        << QStringLiteral("associate_client") << SaleStep::ClientSaved << 1;
    QTest::newRow("add_to_credit, account updated")
        << QStringLiteral("add_to_credit") << SaleStep::CreditAccountUpdated << 1;
}

// Breaks a sale at the chosen step, expects store and cart as they were, then sells the same cart
// again.
void SaleRecordingTest::failureHalfWayLeavesStoreAndCart()
{
    QFETCH(QString, method);
    QFETCH(SaleStep, step);
    QFETCH(int, occurrence);
    // Gives the sale a batch to take from, so that there is a change to batches to be undone as
    // well.
    shop::addBatch(m_milk, 10, saleTime.addSecs(-86400));
    fillWorkedCart();
    const QList<QByteArray> before = shop::dump();
    int passes = 0;
    // The comparison comes first, so only passes of the chosen step are counted, and the throw
    // comes at the wanted one.
    setSaleStepHook([&](SaleStep reached) {
        if (reached == step && ++passes == occurrence)
            throw StoreError(QStringLiteral("disk full"));
    });
    // The failing try and the repeated one go through this same call, so only the hook differs
    // between them.
    const auto sell = [&] {
        if (method == QLatin1String("quick_add"))
            return m_checkout->quickSale();
        if (method == QLatin1String("associate_client"))
            return m_checkout->associateClientSale(m_client);
        return m_checkout->creditSale(QStringLiteral("100"), m_client);
    };

    QSignalSpy recorded(m_checkout.get(), &CheckoutProvider::saleRecorded);
    QCOMPARE(sell(), CheckoutProvider::Failed);
    // Shows that the chosen step was really reached and that the sale went no further through it.
    QCOMPARE(passes, occurrence);
    QCOMPARE(m_checkout->lastError(), QStringLiteral("disk full"));
    QCOMPARE(recorded.count(), 0);
    QVERIFY(!m_checkout->isRecording());

    QCOMPARE(shop::dump(), before);
    QCOMPARE(m_checkout->cart().size(), size_t(2));
    // A line that kept an id from the failed try would name a record the store does not hold.
    for (const auto &line : m_checkout->cart())
        QVERIFY(!line->id.isAssigned());
    QCOMPARE(m_checkout->cart()[0]->quantity, 2);

    // The same cart goes through once the store accepts it.
    setSaleStepHook({});
    QCOMPARE(sell(), CheckoutProvider::Recorded);
    // One purchase, two lines and 10 - 2 = 8 milk: nothing of the failed try was counted a second
    // time.
    QCOMPARE(shop::purchases().size(), 1);
    QCOMPARE(shop::billingItems().size(), 2);
    QCOMPARE(shop::product(m_milk).quantity, 8);
}

// Runs on a QCoreApplication: the event loop that QSignalSpy::wait() needs, without a display.
QTEST_GUILESS_MAIN(SaleRecordingTest)
#include "tst_salerecording.moc"

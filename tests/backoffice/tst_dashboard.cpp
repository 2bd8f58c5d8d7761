/*
 * Checks the numbers behind the dashboard: period sums, percentages, zakat, product rankings,
 * chart points and stock figures. Before each test init() fixes the clock, clears the nissab
 * preference and makes a new TemporaryDatabase, which the helper functions fill through
 * appDatabase(). Loads started on a provider, chart or stock figures finish later, so a test waits
 * with settle() or on loading() before it reads a result. Reads of single fields are compared with
 * results worked out from whole records of the same store. Tests that depend on local dates change
 * the time zone for their own length.
 */
#include "appdatabase.h"
#include "clock.h"
#include "dashboardcharts.h"
#include "dashboardfigures.h"
#include "dashboardprovider.h"
#include "dashboardtexts.h"
#include "money.h"
#include "numbertext.h"
#include "preferences.h"
#include "productranking.h"
#include "productrepository.h"
#include "profithistory.h"
#include "purchaserepository.h"
#include "rawstore.h"
#include "recordids.h"
#include "storeerror.h"
#include "supplierinvoicerepository.h"
#include "temporarydatabase.h"
#include "testhome.h"
#include "zakatrepository.h"

#include <QLinearGradient>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <time.h>

using namespace kavorlent;
using kavorlent::test::ids;

namespace {

// Wednesday 17 January 2024, 15:00 local time, away from daylight-saving changes.
DateTime wednesday(int hour = 15, int day = 17)
{
    // The day and hour can be changed to reach other moments of the same month: wednesday(10, 15)
    // is Monday 15 January at 10:00.
    return DateTime::fromLocal(QDate(2024, 1, day), QTime(hour, 0));
}

PurchaseCollection sale(DateTime createdAt, double total, std::optional<double> left,
    std::optional<double> profit, std::optional<double> creditProfit = std::nullopt)
{
    // Both totals get the same amount, so the sale has no discount. A left or profit of nullopt
    // leaves the field out of the record, which the figures must tell apart from a stored zero.
    PurchaseCollection purchase;
    purchase.identifier = QStringLiteral("sale");
    purchase.createdAt = createdAt;
    purchase.updatedAt = createdAt;
    purchase.totalAmount = total;
    purchase.totalPriceWdiscount = total;
    purchase.amountleftTobePaid = left;
    purchase.profit = profit;
    purchase.creditProfit = creditProfit;
    return purchase;
}

void store(PurchaseCollection purchase)
{
    appDatabase().write([&] { appDatabase().purchases().put(purchase); });
}

void storeBatch(DateTime dateAdded, double price, qint64 quantity)
{
    ZakatCollection batch;
    batch.productId = 1;
    batch.price = price;
    batch.quantity = quantity;
    batch.dateAdded = dateAdded;
    batch.updatedAt = dateAdded;
    appDatabase().write([&] { appDatabase().zakatBatches().put(batch); });
}

Product product(const QString &name, double profit, const QList<ProfitHistoryEntry> &history)
{
    Product item;
    item.name = name;
    item.barCode = name;
    item.supplierName = QStringLiteral("Ali");
    item.dateAdded = wednesday();
    item.updatedAt = wednesday();
    item.profit = profit;
    // With no entries the field stays unset, which is how a product that was never sold looks.
    if (!history.isEmpty())
        item.profitHistory = profitHistoryText(history);
    appDatabase().write([&] { appDatabase().products().put(item); });
    // Returned after the write, so the caller's copy carries the id that put gave it and can be
    // changed and put again as the same product.
    return item;
}

QStringList names(const QList<Product> &products)
{
    QStringList result;
    for (const Product &item : products)
        result << item.name;
    return result;
}

// Waits for the provider's next notification after a load was started.
void settle(DashboardProvider &provider, int notifications = 1)
{
    // The spy starts counting here, so a notification sent during the call that started the load
    // is not seen. QTRY_VERIFY keeps the event loop running until enough have come, or fails when
    // its time is up.
    QSignalSpy spy(&provider, &DashboardProvider::figuresChanged);
    QTRY_VERIFY(spy.count() >= notifications);
}

} // namespace

class TestDashboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void periodWindowsShareOneNow();
    void periodFiguresOfSales();
    void percentChanges_data();
    void percentChanges();
    void freshStoreAndNissabPreference();
    void unreadableNissabCountsAsAbsent();
    void zakatCutOffAndNissab();
    void topSellingRanksByFirstEntryInRange();
    void topSellingWeekStartsMondayAtClockTime();
    void topSellingRefusesUnknownRangeAndBadHistory();
    void compactNumbers_data();
    void compactNumbers();
    void fieldReadsMatchWholeRecords();
    void rankingSeesEveryWrite();
    void historyReadingMatchesJson_data();
    void historyReadingMatchesJson();
    void salesDaysAreLocalDaysAndDrawnUnderTheirLabel();
    void balanceOfANewShopFillsItsView();
    void areaLiesBetweenLineAndZero_data();
    void areaLiesBetweenLineAndZero();
    void stockColumnKeysPerProduct();
    void damagedProductIsLeftOutOfInventoryAndCounted_data();
    void damagedProductIsLeftOutOfInventoryAndCounted();

private:
    // Held by pointer so that init can make a new store for each test and data row, and cleanup
    // can close it at a chosen moment.
    std::unique_ptr<TemporaryDatabase> m_database;
};

void TestDashboard::init()
{
    test::temporaryHome();
    // The nissab is kept through preferences(), not in the store, so a new database alone would
    // not clear what an earlier test saved.
    preferences()->remove(QStringLiteral("nissab"));
    Clock::setFixedNow(wednesday());
    m_database = std::make_unique<TemporaryDatabase>();
}

void TestDashboard::cleanup()
{
    // The store is closed while the clock is still fixed, and only then does the system time
    // return.
    m_database.reset();
    Clock::setFixedNow(std::nullopt);
}

void TestDashboard::periodWindowsShareOneNow()
{
    const DateTime now = Clock::now();
    // A credit sale of 100 with 60 unpaid, inside the last day.
    store(sale(now.addSecs(-3600), 100.0, 60.0, 0.0, 25.0));
    // Exactly one day old: the previous window only.
    store(sale(now.addMicroseconds(-microsecondsPerDay), 80.0, 0.0, 20.0));
    // Just over two days old: in neither window.
    store(sale(now.addMicroseconds(-2 * microsecondsPerDay - 1), 1000.0, 0.0, 500.0));

    DashboardProvider provider(nullptr);
    provider.loadPeriodFigures(1);
    // Two notifications are awaited here, where one is enough after loadDashboard or setNissab,
    // and the figures of both windows are read after the second.
    settle(provider, 2);
    QCOMPARE(provider.purchaseCount(), qint64(1));
    // The sale counts with what was paid, 100 − 60 = 40, and the unpaid 60 goes to the credit.
    QCOMPARE(provider.totalSales(), 40.0);
    // The profit field is present, though zero, so the parked 25 is not used. By the part-paid
    // rule in periodFiguresOfSales it would have added 25 × 40 / 160 = 6.25.
    QCOMPARE(provider.totalProfit(), 0.0);
    QCOMPARE(provider.totalCredit(), 60.0);
    // The sale exactly one day old is counted here and not in the current window, so no sale on
    // the border is counted twice.
    QCOMPARE(provider.previousPurchaseCount(), qint64(1));
    QCOMPARE(provider.previousSales(), 80.0);
    QCOMPARE(provider.previousProfit(), 20.0);
    QCOMPARE(provider.previousCredit(), 0.0);

    // The same credit sale in the previous window counts whole.
    PeriodFigures previous;
    // The current window would give 40 in sales for this record; the previous one takes the full
    // 100 and still notes the 60 as credit.
    addPreviousPeriodPurchase(previous, sale(now, 100.0, 60.0, 0.0, 25.0));
    QCOMPARE(previous.sales, 100.0);
    QCOMPARE(previous.credit, 60.0);
}

void TestDashboard::periodFiguresOfSales()
{
    PeriodFigures figures;
    addPeriodPurchase(figures, sale(wednesday(), 80.0, 0.0, 20.0)); // paid
    addPeriodPurchase(figures, sale(wednesday(), 80.0, std::nullopt, std::nullopt)); // no fields
    // Part paid, profit parked: P × (T − L) / (T + L) = 30 × 60 / 140, to the cent.
    addPeriodPurchase(figures, sale(wednesday(), 100.0, 40.0, std::nullopt, 30.0));
    addPeriodPurchase(figures, sale(wednesday(), -10.0, 5.0, 7.0)); // T + L <= 0 adds no profit
    QCOMPARE(figures.count, qint64(4));
    // Each sale adds its total less what is left: 80, 80 with no field counting as nothing left,
    // 100 − 40 = 60, and −10 − 5 = −15, which makes 205.
    QCOMPARE(figures.sales, 80.0 + 80.0 + 60.0 - 15.0);
    // The paid sale gives 20 and the part-paid one 12.857, rounded to 12.86. The comparison is
    // exact because QCOMPARE allows doubles a small difference, and the 17 digits in the message
    // would show any leftover.
    QVERIFY2(figures.profit == 32.86, qPrintable(QString::number(figures.profit, 'g', 17)));
    // Only the last two sales have something left to pay, 40 and 5.
    QCOMPARE(figures.credit, 45.0);
}

void TestDashboard::percentChanges_data()
{
    QTest::addColumn<bool>("count");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("current");
    QTest::addColumn<QString>("text");

    const double huge = std::numeric_limits<double>::max();
    // With nothing to compare with, the amount itself is taken as the change: 15 × 100 = 1500.
    QTest::newRow("no period yet") << false << 0.0 << 15.0 << "1500";
    QTest::newRow("nothing at all") << false << 0.0 << 0.0 << "0";
    // The change is 12.7 percent, cut off and not rounded to 13.
    QTest::newRow("truncated") << false << 100.0 << 112.7 << "12";
    // A fall is given without a sign: 50 out of 200 is 25.
    QTest::newRow("fall") << false << 200.0 << 150.0 << "25";
    // The difference is 100 and is divided by the size of the previous amount, 50, so the result
    // stays positive.
    QTest::newRow("negative previous") << false << -50.0 << 50.0 << "200";
    // The division goes beyond the range of a double and gives infinity. In the next row
    // multiplying the largest double by 100 does the same.
    QTest::newRow("huge") << false << 1e-300 << 1e300 << "inf";
    QTest::newRow("max") << false << 0.0 << huge << "inf";
    // Counts are measured against the current value, unlike amounts: from 4 to 3 is 1 out of 3,
    // cut to 33, where percentChange would give 25.
    QTest::newRow("count fall") << true << 4.0 << 3.0 << "33";
    QTest::newRow("count no period") << true << 0.0 << 7.0 << "100";
    QTest::newRow("count no sales") << true << 0.0 << 0.0 << "0";
    // The current count is zero and cannot be the divisor; the expected 300 is the difference of 3
    // times 100.
    QTest::newRow("count to zero") << true << 3.0 << 0.0 << "300";
}

void TestDashboard::percentChanges()
{
    QFETCH(bool, count);
    QFETCH(double, previous);
    QFETCH(double, current);
    QFETCH(QString, text);
    const double percent
        = count ? countPercentChange(previous, current) : percentChange(previous, current);
    // NaN is ruled out first, since a zero divided by zero in either function would end up there.
    QVERIFY(!std::isnan(percent));
    QVERIFY(percent >= 0.0);
    // The table writes the infinity sign as "inf"; the other texts are compared as they stand.
    QCOMPARE(percentText(percent), text == QLatin1String("inf") ? QStringLiteral("∞") : text);
}

void TestDashboard::freshStoreAndNissabPreference()
{
    {
        // The provider lives in its own block so that it is gone before the store is reopened
        // below.
        DashboardProvider provider(nullptr);
        provider.loadDashboard();
        settle(provider);
        QCOMPARE(provider.nissab(), DashboardProvider::defaultNissab);
        QCOMPARE(provider.zakatDue(), 0.0);
        QCOMPARE(provider.purchaseCount(), qint64(0));
        QCOMPARE(provider.totalSales(), 0.0);

        storeBatch(Clock::now().addMicroseconds(-400 * microsecondsPerDay), 10.0, 100);
        provider.setNissab(500.0);
        settle(provider);
        // The batch is 400 days old and worth 10 × 100 = 1000, which is over the nissab of 500, so
        // 2.5 percent of it, 25, is due.
        QCOMPARE(provider.zakatDue(), 1000.0 * 0.025);
        QCOMPARE(
            provider.setNissabText(QStringLiteral("12abc")), DashboardProvider::NissabUnreadable);
        QCOMPARE(
            provider.setNissabText(QStringLiteral("inf")), DashboardProvider::NissabUnreadable);
        // A comma is not read as a decimal sign, so the text is refused instead of being taken for
        // 15 or 1.5.
        QCOMPARE(
            provider.setNissabText(QStringLiteral("1,5")), DashboardProvider::NissabUnreadable);
        // A blank text counts as a wrong amount, like the negative one below, and not as an
        // unreadable one.
        QCOMPARE(provider.setNissabText(QStringLiteral(" ")), DashboardProvider::NissabInvalid);
        // A nissab is an amount: from 0 up to the shop's ceiling.
        QCOMPARE(provider.setNissabText(QStringLiteral("-1")), DashboardProvider::NissabInvalid);
        QCOMPARE(
            provider.setNissabText(QStringLiteral("1e13")), DashboardProvider::NissabUnreadable);
        // ... in whole cents, refused rather than rounded.
        QCOMPARE(
            provider.setNissabText(QStringLiteral("0.004")), DashboardProvider::NissabBeyondCents);
        QCOMPARE(
            provider.setNissabText(QStringLiteral("12.345")), DashboardProvider::NissabBeyondCents);
        // setNissab gives no result to check, so the unchanged 500 afterwards is what shows that
        // both values were refused.
        provider.setNissab(-1);
        provider.setNissab(12.345);
        QCOMPARE(provider.nissab(), 500.0);
        // The last zero does not make a third decimal: 12.30 is a whole number of cents and is
        // accepted.
        QCOMPARE(provider.setNissabText(QStringLiteral("12.30")), DashboardProvider::NissabSet);
        QCOMPARE(provider.nissab(), 12.3);
        // The 12.3 just accepted is replaced again, so that 500 is the value the second provider
        // must find.
        provider.setNissab(500.0);
        settle(provider);
    }
    m_database->reopen();
    DashboardProvider restarted(nullptr);
    restarted.loadDashboard();
    settle(restarted);
    // No nissab was set on this provider, so the 500 comes from the saved preference, and the 25
    // due from the batch still in the store.
    QCOMPARE(restarted.nissab(), 500.0);
    QCOMPARE(restarted.zakatDue(), 25.0);
}

void TestDashboard::unreadableNissabCountsAsAbsent()
{
    preferences()->setValue(QStringLiteral("nissab"), QStringLiteral("not a number"));
    QVERIFY(!DashboardProvider::readNissabPreference());
    preferences()->setValue(QStringLiteral("nissab"), QStringLiteral("nan"));
    QVERIFY(!DashboardProvider::readNissabPreference());
    // A saved number can be readable and still be refused, since a nissab cannot be below zero.
    preferences()->setValue(QStringLiteral("nissab"), -1.0);
    QVERIFY(!DashboardProvider::readNissabPreference());
    DashboardProvider::saveNissabPreference(1234.5);
    QVERIFY(DashboardProvider::readNissabPreference());
    QCOMPARE(*DashboardProvider::readNissabPreference(), 1234.5);
    // One saved with a leftover by an earlier program reads to the cent.
    DashboardProvider::saveNissabPreference(0.1 + 0.2);
    QCOMPARE(*DashboardProvider::readNissabPreference(), 0.3);
}

void TestDashboard::zakatCutOffAndNissab()
{
    const DateTime cutOff = Clock::now().addMicroseconds(-365 * microsecondsPerDay);
    storeBatch(cutOff, 1000.0, 1); // exactly at the cut-off: not counted
    storeBatch(cutOff.addMicroseconds(-1), 100.0, 10); // a microsecond older: counted
    storeBatch(cutOff.addMicroseconds(-5), 50.0, -2); // a fall in stock lowers the base
    // The two older batches give 100 × 10 = 1000 and 50 × −2 = −100, so the base is 900 and the
    // zakat due on it 22.5. Counting the batch at the cut-off would make the base 1900.
    const double base = 1000.0 - 100.0;

    const ZakatRepository zakat;
    // A nissab equal to the base is reached, so zakat is due; one unit more, in the next line,
    // leaves nothing due.
    QCOMPARE(zakat.computeZakatDue(base), base * 0.025);
    QCOMPARE(zakat.computeZakatDue(base + 1.0), 0.0);
    QCOMPARE(zakat.computeZakatDue(0.0), base * 0.025);
}

void TestDashboard::topSellingRanksByFirstEntryInRange()
{
    const DateTime now = Clock::now();
    const DateTime yesterday = now.addMicroseconds(-microsecondsPerDay);
    product(QStringLiteral("never sold"), 0.0, {});
    product(QStringLiteral("bread"), 130.0,
        { { yesterday, 50.0 }, { now.addSecs(-7200), 10.0 }, { now.addSecs(-3600), 70.0 } });
    product(QStringLiteral("milk"), 40.0, { { now.addSecs(-60), 40.0 } });
    // One entry lies after now and the other exactly at now. The product is missing from the day
    // and month rankings, so a range ends just before now.
    product(QStringLiteral("future"), 90.0, { { now.addSecs(60), 90.0 }, { now, 90.0 } });

    const ProductRepository products;
    // Without a range the histories play no part: the order follows the profit field, 130, 90, 40
    // and 0, and products that never sold are listed too.
    QCOMPARE(names(products.findTopSellingProducts(std::nullopt)),
        (QStringList { "bread", "future", "milk", "never sold" }));
    // Bread ranks by 10, its first entry of today, not by 70 or the sum.
    QCOMPARE(names(products.findTopSellingProducts(QStringLiteral("day"))),
        (QStringList { "milk", "bread" }));
    // Over the month bread's first entry is yesterday's 50, which beats milk's 40, so the two
    // change places.
    QCOMPARE(names(products.findTopSellingProducts(QStringLiteral("month"))),
        (QStringList { "bread", "milk" }));
}

void TestDashboard::topSellingWeekStartsMondayAtClockTime()
{
    // Wednesday 15:00: the week starts on Monday 15 January at 15:00.
    product(QStringLiteral("monday morning"), 5.0, { { wednesday(10, 15), 5.0 } });
    // An entry exactly at the start of the week is outside it, so of the three Monday sales only
    // the one at 18:00 counts.
    product(QStringLiteral("monday at start"), 6.0, { { wednesday(15, 15), 6.0 } });
    product(QStringLiteral("monday evening"), 7.0, { { wednesday(18, 15), 7.0 } });
    const ProductRepository products;
    QCOMPARE(names(products.findTopSellingProducts(QStringLiteral("week"))),
        (QStringList { "monday evening" }));
    QCOMPARE(names(products.findTopSellingProducts(QStringLiteral("year"))).size(), qsizetype(3));
}

void TestDashboard::topSellingRefusesUnknownRangeAndBadHistory()
{
    const ProductRepository products;
    try {
        products.findTopSellingProducts(QStringLiteral("decade"));
        // Reached only when nothing was thrown, so the test cannot pass by the call quietly
        // returning.
        QFAIL("an unknown range was accepted");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid time range: decade"));
    }
    Product broken = product(QStringLiteral("broken"), 1.0, {});
    // This is valid JSON but an object, where a history is a list of entries. The product keeps
    // its id, so the put replaces it.
    broken.profitHistory = QStringLiteral("{\"date\":1}");
    appDatabase().write([&] { appDatabase().products().put(broken); });
    // One unreadable history makes the whole ranking fail; the product is not quietly left out.
    QVERIFY_THROWS_EXCEPTION(FormatError, products.findTopSellingProducts(QStringLiteral("day")));
}

void TestDashboard::compactNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("en small") << 999.0 << "en"
                              << "999";
    QTest::newRow("en fraction") << 12.4 << "en"
                                 << "12";
    // Below ten of a unit one decimal is kept, so 1234 gives 1.2K; from ten on there is none, as
    // in 12K for 12345.
    QTest::newRow("en K") << 1234.0 << "en"
                          << "1.2K";
    QTest::newRow("en whole K") << 12345.0 << "en"
                                << "12K";
    // Rounded in thousands this would read 1000K, so it has to move up to the next unit.
    QTest::newRow("en carry") << 999999.0 << "en"
                              << "1M";
    QTest::newRow("en negative") << -1500000.0 << "en"
                                 << "-1.5M";
    QTest::newRow("en B") << 2.0e9 << "en"
                          << "2B";
    // French takes a decimal comma and a no-break space before the unit, so the number and its
    // unit stay on one line.
    QTest::newRow("fr k") << 1234.0 << "fr"
                          << "1,2\u00a0k";
    QTest::newRow("fr Md") << 3.4e9 << "fr"
                           << "3,4\u00a0Md";
    QTest::newRow("ar thousand") << 1234.0 << "ar"
                                 << "1.2\u00a0ألف";
    QTest::newRow("ar million") << 5.0e6 << "ar"
                                << "5\u00a0مليون";
    QTest::newRow("zero") << 0.0 << "fr"
                          << "0";
}

void TestDashboard::compactNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QCOMPARE(compactNumberText(value, language), text);
}

namespace {

// A local time zone with daylight-saving changes for the length of one test.
class TimeZoneOverride {
public:
    // The old value and whether there was one are read before the variable is overwritten; the
    // members are initialised first, so that order holds.
    explicit TimeZoneOverride(const char *zone)
        : m_saved(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so it must be told to look at TZ again, here
        // and after the value is put back.
        tzset();
    }
    ~TimeZoneOverride()
    {
        // An unset TZ and an empty one mean different zones to the C library, so a variable that
        // was not there is removed and not set to empty.
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

// A shop whose sales cross the autumn clock change, with equal dates, equal quantities
// and profits, amounts whose sums depend on their order, products without a category
// and categories sharing a name.
void storeMixedShop(const DateTime now)
{
    // The fixed seed gives the same shop on every run, so a failure can be repeated.
    QRandomGenerator random(20240117);
    // Sevenths mostly have no exact binary form, so adding them in another order can change the
    // last bits of a sum.
    const auto amount = [&] { return double(random.bounded(1, 100000)) / 7.0; };
    // A moment a whole number of minutes back, from now itself to just under the given days. From
    // 17 January, 100 days reach back to 9 October and so cross the clock change of 29 October.
    const auto past = [&](int days) {
        return now.addMicroseconds(
            -qint64(random.bounded(days * 24 * 60)) * 60 * microsecondsPerSecond);
    };
    appDatabase().write([&] {
        QList<CategoryCollection> categories;
        for (const char *name : { "A", "B", "C", "A" }) {
            CategoryCollection category;
            category.name = QString::fromLatin1(name);
            category.categoryProfit = 0.0;
            appDatabase().categories().put(category);
            // The copy is taken after put, so it carries the id needed to link products to it.
            categories << category;
        }
        DateTime last = now;
        for (int i = 0; i < 400; ++i) {
            const double total = amount();
            // Every third sale is part paid with a third left and its profit parked. Of the
            // others, every seventh index has no amount left field and the rest have a zero there.
            // Every fifth index takes the date of the sale before it, which makes ties.
            PurchaseCollection purchase = i % 3 == 0
                ? sale(i % 5 == 0 ? last : past(100), total, total / 3.0, std::nullopt, 2.5)
                : sale(i % 5 == 0 ? last : past(100), total,
                    i % 7 == 0 ? std::nullopt : std::optional(0.0), total / 9.0);
            // Midnight is the border between two days, where a sale would fall on the wrong side
            // if the days were cut differently.
            if (i % 37 == 0) // exactly at a local midnight
                purchase.createdAt
                    = DateTime::fromLocal(purchase.createdAt.toLocalTime().date(), QTime(0, 0));
            last = purchase.createdAt;
            appDatabase().purchases().put(purchase);
        }
        for (int i = 0; i < 30; ++i) {
            RecepieCollection invoice;
            invoice.name = QStringLiteral("invoice");
            invoice.totalPrice = amount();
            // last is still the date of the final sale, so every third invoice shares it, and the
            // order of sales and invoices at one moment is tested too.
            invoice.createdAt = i % 3 == 0 ? last : past(100);
            appDatabase().supplierInvoices().put(invoice);
        }
        for (int i = 0; i < 80; ++i) {
            Product item;
            item.name = QStringLiteral("product %1").arg(i);
            item.barCode = item.name;
            // Gives −3 to 14, so there are negative stocks, many equal ones, and values on both
            // sides of the low-stock limit of 10.
            item.quantity = random.bounded(-3, 15);
            item.priceSelling = amount();
            item.updatedAt = i % 4 == 0 ? now : past(30);
            item.profit = double(random.bounded(5));
            QList<ProfitHistoryEntry> history;
            // None to three entries, not in order of date, and some of them more than a year old.
            for (int entry = random.bounded(4); entry > 0; --entry)
                history.append({ past(400), double(random.bounded(6)) });
            if (!history.isEmpty())
                item.profitHistory = profitHistoryText(history);
            appDatabase().products().put(item);
            // Every fifth product gets no category; the others take the four in turn, two of which
            // are named A.
            if (i % 5 != 0) {
                item.category.setValue(categories.at(i % 4));
                item.category.save();
            }
        }
    });
}

} // namespace

// The dashboard's reads of single fields give exactly what the whole records give
// to the repositories' operations: the same points to the last bit, the same
// products in the same order.
void TestDashboard::fieldReadsMatchWholeRecords()
{
    const TimeZoneOverride paris("Europe/Paris");
    const DateTime now = Clock::now();
    storeMixedShop(now);

    const QList<PurchaseCollection> sales = PurchaseRepository().getAll();
    // The points are compared with ==, since QCOMPARE on doubles would let a difference in the
    // last bits pass.
    QVERIFY(readSalesByDayPoints(now) == salesByDayPoints(sales, now));
    QVERIFY(
        readTotalSalesPoints() == totalSalesPoints(sales, SupplierInvoiceRepository().getAll()));

    for (int days : { 1, 2, 30, 365 }) {
        PeriodFigures current, previous;
        QStringList previousSales;
        const qint64 span = days * microsecondsPerDay;
        // The current window takes what is later than its start, so a sale exactly one span old is
        // left to the previous window, as periodWindowsShareOneNow expects.
        for (const PurchaseCollection &sale :
            PurchaseQuery().createdAtGreaterThan(now.addMicroseconds(-span)).findAll())
            addPeriodPurchase(current, sale);
        for (const PurchaseCollection &sale :
            PurchaseQuery()
                .createdAtBetween(now.addMicroseconds(-2 * span), now.addMicroseconds(-span))
                .findAll()) {
            addPreviousPeriodPurchase(previous, sale);
            // Built in the order the query gives the sales, so the text also shows whether the
            // field read keeps that order.
            previousSales << QStringLiteral("sale %1 (%2)")
                                 .arg(sale.id.value())
                                 .arg(plainNumberText(sale.totalPriceWdiscount));
        }
        const DashboardProvider::PeriodRead read = DashboardProvider::readPeriods(now, days);
        QCOMPARE(read.current.count, current.count);
        QVERIFY(read.current.sales == current.sales && read.current.profit == current.profit
            && read.current.credit == current.credit);
        QCOMPARE(read.previous.count, previous.count);
        QVERIFY(read.previous.sales == previous.sales && read.previous.profit == previous.profit
            && read.previous.credit == previous.credit);
        QCOMPARE(read.previousText, "[" + previousSales.join(", ") + "]");
    }

    const ProductRepository products;
    for (const char *range : { "", "day", "week", "month", "year" }) {
        const std::optional<QString> key
            = *range ? std::optional(QString::fromLatin1(range)) : std::nullopt;
        const QList<Product> ranked = products.findTopSellingProducts(key);
        QCOMPARE(ids(topSellingProductIds(key, {}, now)), ids(ranked));
        // The chips keep the products of the categories so named, in the same order.
        QList<qint64> chosen;
        for (Product item : ranked) {
            const CategoryCollection *category = item.category.value();
            // Products without a category give a null here and are left out. Both categories named
            // A match, as the choice is made by name.
            if (category && (category->name == "A" || category->name == "C"))
                chosen << item.id.value();
        }
        QCOMPARE(ids(topSellingProductIds(key, { "A", "C" }, now)), chosen);
    }

    QList<Product> byQuantity = products.getAll();
    // A stable sort leaves equal quantities in the order of getAll, so productIdsByQuantity must
    // settle ties the same way.
    std::stable_sort(byQuantity.begin(), byQuantity.end(),
        [](const Product &a, const Product &b) { return a.quantity < b.quantity; });
    QCOMPARE(ids(productIdsByQuantity()), ids(byQuantity));

    InventoryFigures figures;
    figures.reload();
    QTRY_VERIFY(!figures.loading());
    double value = 0.0;
    int lowStock = 0;
    for (const Product &item : products.getAll()) {
        // The sum is built with the same money functions and rounded at every step, since rounding
        // once at the end could give other cents.
        value = addMoney(value, lineAmount(item.priceSelling, item.quantity)); // in cents
        lowStock += item.quantity < 10 ? 1 : 0;
    }
    QCOMPARE(figures.productCount(), 80);
    QCOMPARE(figures.totalValue(), value);
    QCOMPARE(figures.lowStockCount(), lowStock);
    // Ten rows are listed, while the count and the sums above cover the 80 products.
    QCOMPARE(figures.rows().size(), qsizetype(10));
    QCOMPARE(
        figures.rows().first().toMap().value("name").toString(), products.getAll().first().name);
}

// The parsed profit histories kept between rankings never hide a sale recorded since.
void TestDashboard::rankingSeesEveryWrite()
{
    const DateTime now = Clock::now();
    const Product bread = product(QStringLiteral("bread"), 10.0, { { now.addSecs(-60), 10.0 } });
    QCOMPARE(ids(topSellingProductIds(QStringLiteral("day"), {}, now)),
        QList<qint64> { bread.id.value() });
    Product milk = product(QStringLiteral("milk"), 0.0, {});
    // This ranking runs while milk has no history, so if that were remembered, the write below
    // would not show in the next one.
    QCOMPARE(ids(topSellingProductIds(QStringLiteral("day"), {}, now)).size(), qsizetype(1));
    milk.profitHistory = profitHistoryText({ { now.addSecs(-30), 20.0 } });
    appDatabase().write([&] { appDatabase().products().put(milk); });
    // Milk's first entry of 20 now ranks before bread's 10.
    QCOMPARE(ids(topSellingProductIds(QStringLiteral("day"), {}, now)),
        (QList<qint64> { milk.id.value(), bread.id.value() }));
    // The entry has no profit and its date is a number. The error has to appear although milk's
    // earlier history was read without one.
    milk.profitHistory = QStringLiteral("[{\"date\":1}]");
    appDatabase().write([&] { appDatabase().products().put(milk); });
    QVERIFY_THROWS_EXCEPTION(FormatError, topSellingProductIds(QStringLiteral("day"), {}, now));
}

void TestDashboard::historyReadingMatchesJson_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QDateTime>("now");
    // Given in UTC so that the moment does not depend on the machine's zone; in Paris it is 15:00.
    const QDateTime wednesdayNow = QDateTime(QDate(2024, 1, 17), QTime(14, 0), Qt::UTC);
    // Local 02:30 does not exist on 26 March 2023 in Paris; now lies between the instants
    // it could mean. (Times of the repeated hour of 29 October are left out: the platform
    // gives either instant, depending on the conversions made before.)
    QTest::newRow("skipped hour") << R"([{"date":"2023-03-26 02:30:00.000","profit":3.0}])"
                                  << QDateTime(QDate(2023, 3, 26), QTime(1, 0), Qt::UTC);
    // The time given is 01:45 in Paris, still summer time, so the entry lies about a quarter of an
    // hour before it and before the hour that comes twice.
    QTest::newRow("before the repeated hour")
        << R"([{"date":"2023-10-29 01:30:00.500000","profit":4.5}])"
        << QDateTime(QDate(2023, 10, 28), QTime(23, 45), Qt::UTC);
    QTest::newRow("written by the program") << QString(
        profitHistoryText({ { DateTime::fromQDateTime(wednesdayNow.addSecs(-600)), 0.1 } }))
                                            << wednesdayNow;
    QTest::newRow("keys swapped, blanks")
        << R"([ {"profit": 2.5, "date": "2024-01-17 10:00:00.000"} ])" << wednesdayNow;
    QTest::newRow("whole and exponent profits")
        << R"([{"date":"2024-01-17 10:00:00.000","profit":150},{"date":"2024-01-17 11:00:00.000","profit":-2.5e1}])"
        << wednesdayNow;
    QTest::newRow("T and microseconds")
        << R"([{"date":"2024-01-17T09:59:59.999999","profit":1E+0}])" << wednesdayNow;
    // The escape stands for the full stop before the milliseconds, so a reader that takes the
    // characters as they are would see another date.
    QTest::newRow("escaped date") << R"([{"date":"2024-01-17 10:00:00\u002e000","profit":1.0}])"
                                  << wednesdayNow;
    QTest::newRow("empty") << "[]" << wednesdayNow;
    QTest::newRow("profit as text")
        << R"([{"date":"2024-01-17 10:00:00.000","profit":"1"}])" << wednesdayNow;
    // JSON does not allow a number to start with a zero followed by digits, though many number
    // readers would accept 01.5.
    QTest::newRow("leading zero") << R"([{"date":"2024-01-17 10:00:00.000","profit":01.5}])"
                                  << wednesdayNow;
    QTest::newRow("no such day") << R"([{"date":"2024-02-30 10:00:00.000","profit":1.0}])"
                                 << wednesdayNow;
}

// However a history is written, the ranking reads it as the JSON reader does.
void TestDashboard::historyReadingMatchesJson()
{
    QFETCH(QString, history);
    QFETCH(QDateTime, now);
    const TimeZoneOverride paris("Europe/Paris");
    const DateTime at = DateTime::fromQDateTime(now);
    Clock::setFixedNow(at);
    Product sold = product(QStringLiteral("sold"), 1.0, {});
    // The text is put into the record as it is, without profitHistoryText, which would write it in
    // the program's own form.
    sold.profitHistory = history;
    appDatabase().write([&] { appDatabase().products().put(sold); });
    // A product with a plain entry one minute old gives the ranking something to place the tested
    // one before or after.
    product(QStringLiteral("reference"), 2.0, { { at.addSecs(-60), 2.0 } });

    for (const char *range : { "day", "year" }) {
        const QString key = QString::fromLatin1(range);
        QList<qint64> expected;
        QString expectedError;
        // A refusal is kept as its message, so the two readers must agree either on the products
        // or on the wording of the error.
        try {
            expected = ids(ProductRepository().findTopSellingProducts(key));
        } catch (const FormatError &error) {
            expectedError = error.message();
        }
        QList<qint64> found;
        QString error;
        try {
            found = ids(topSellingProductIds(key, {}, at));
        } catch (const FormatError &failure) {
            error = failure.message();
        }
        QCOMPARE(error, expectedError);
        QCOMPARE(found, expected);
    }
}

// A day's amount belongs to the local day of its sales, however far the zone is from UTC,
// and is drawn at the middle of that day; the line ends on the last day's amount.
void TestDashboard::salesDaysAreLocalDaysAndDrawnUnderTheirLabel()
{
    const TimeZoneOverride zone("Asia/Kolkata"); // UTC+5:30: local and UTC days differ
    const DateTime now = DateTime::fromLocal(QDate(2024, 1, 17), QTime(15, 0));
    // init fixed the clock at 15:00 in the machine's zone, so it is fixed again at 15:00 in this
    // one.
    Clock::setFixedNow(now);
    // In UTC this is 18:00 on Tuesday and the next sale is 19:00 on the same Tuesday. Days cut by
    // UTC would join them into one amount of 150.
    const DateTime lateOnTuesday = DateTime::fromLocal(QDate(2024, 1, 16), QTime(23, 30));
    const DateTime earlyOnWednesday = DateTime::fromLocal(QDate(2024, 1, 17), QTime(0, 30));
    QList<PurchaseCollection> sales;
    // The later sale comes first in the list, so the points must be put in order of date by the
    // function itself.
    sales << sale(earlyOnWednesday, 50.0, 0.0, 5.0) << sale(lateOnTuesday, 100.0, 0.0, 10.0);
    for (const PurchaseCollection &purchase : sales)
        store(purchase);

    // The same expectations are run for the points made from whole records and for those read from
    // the store.
    for (const std::vector<ChartPoint> &points :
        { salesByDayPoints(sales, now), readSalesByDayPoints(now) }) {
        QCOMPARE(points.size(), size_t(5)); // three lead-in days, Tuesday, Wednesday
        QCOMPARE(points[3].date, DateTime::fromLocal(QDate(2024, 1, 16), QTime(0, 0)));
        QCOMPARE(points[3].value, 100.0);
        QCOMPARE(points[4].date, DateTime::fromLocal(QDate(2024, 1, 17), QTime(0, 0)));
        QCOMPARE(points[4].value, 50.0);

        const std::vector<ChartPoint> drawn = drawnDayPoints(points);
        QCOMPARE(drawn.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            QCOMPARE(drawn[i].date,
                DateTime::fromLocal(points[i].date.toLocalTime().date(), QTime(12, 0)));
            QCOMPARE(drawn[i].value, points[i].value);
        }
        // The line ends on the last day's amount, at its noon: nothing falls to zero after it.
        QCOMPARE(drawn.back().date, DateTime::fromLocal(QDate(2024, 1, 17), QTime(12, 0)));
        QCOMPARE(drawn.back().value, 50.0);
    }

    // The view opens on seven whole local days ending with today.
    DateChartData chart;
    chart.reload();
    QTRY_VERIFY(!chart.loading());
    // The end is the midnight after today, the 18th, and seven days before it is the 11th, so
    // today is shown in full.
    QCOMPARE(chart.openTo(), QDateTime(QDate(2024, 1, 18), QTime(0, 0)));
    QCOMPARE(chart.openFrom(), QDateTime(QDate(2024, 1, 11), QTime(0, 0)));
}

// With no record the balance is a zero line over the view; with a first sale a few minutes
// old, the view opens around it rather than squeezing it into its right edge.
void TestDashboard::balanceOfANewShopFillsItsView()
{
    const DateTime now = Clock::now();
    DateChartData chart;
    chart.setKind(QStringLiteral("totalSales"));
    chart.reload();
    QTRY_VERIFY(!chart.loading());
    std::vector<ChartPoint> drawn = chart.drawnPoints();
    // An empty store still gives a line: two points at zero, at least six days apart.
    QCOMPARE(drawn.size(), size_t(2));
    QCOMPARE(drawn.front().value, 0.0);
    QCOMPARE(drawn.back().value, 0.0);
    QVERIFY(drawn.back().date.toMSecsSinceEpoch() - drawn.front().date.toMSecsSinceEpoch()
        >= 6LL * 24 * 3600 * 1000);

    store(sale(now.addSecs(-600), 120.0, 0.0, 20.0));
    chart.reload();
    QTRY_VERIFY(!chart.loading());
    const qint64 span = chart.openTo().toMSecsSinceEpoch() - chart.openFrom().toMSecsSinceEpoch();
    // The view is less than an hour wide although the salesByDay view opens on seven days, so a
    // sale ten minutes old is well inside it.
    QVERIFY2(span < 3600LL * 1000, qPrintable(QString::number(span)));
    QVERIFY(chart.openFrom() < now.addSecs(-600).toLocalTime());
    QVERIFY(chart.openTo() >= now.toLocalTime());
    drawn = chart.drawnPoints();
    // The start of the view, the sale itself and the end of the view.
    QCOMPARE(drawn.size(), size_t(3));
    QCOMPARE(drawn[0].value, 0.0); // zero until the sale
    QCOMPARE(drawn[1].value, 120.0);
    QCOMPARE(drawn[2].value, 120.0); // held to the end of the view
    QCOMPARE(drawn[2].date.toLocalTime(), chart.openTo());
}

void TestDashboard::areaLiesBetweenLineAndZero_data()
{
    // Records oldest first: a positive amount is a sale, a negative one a supplier invoice.
    QTest::addColumn<QList<double>>("records");
    QTest::addColumn<QString>("kind");
    // Where zero lies down the area's height, where its fill is clear.
    QTest::addColumn<double>("zero");
    // Places run from 0 at the top to 1 at the bottom. The balance goes from 0 up to 400, so zero
    // is at the very bottom.
    QTest::newRow("balance above zero") << QList<double> { 100.0, 300.0 } << "totalSales" << 1.0;
    // The balance runs 100, −300, 300, so zero lies halfway between the highest and the lowest
    // value.
    QTest::newRow("balance below then above zero")
        << QList<double> { 100.0, -400.0, 600.0 } << "totalSales" << 0.5;
    // The balance falls from 0 to −250, so zero is the highest value and lies at the top.
    QTest::newRow("balance below zero") << QList<double> { -250.0 } << "totalSales" << 0.0;
    QTest::newRow("sales by day") << QList<double> { 100.0, 300.0 } << "salesByDay" << 1.0;
}

// The area of a date chart is filled between its line and zero: its lower series holds zero
// at each date of the line, and its fill is clear at zero and strongest along the line.
void TestDashboard::areaLiesBetweenLineAndZero()
{
    QFETCH(QList<double>, records);
    QFETCH(QString, kind);
    QFETCH(double, zero);
    const DateTime now = Clock::now();
    for (qsizetype i = 0; i < records.size(); ++i) {
        // One record a day, the first the oldest: three records are three, two and one days old.
        const DateTime at = now.addSecs(-3600 * 24 * (records.size() - i));
        if (records.at(i) >= 0.0) {
            store(sale(at, records.at(i), 0.0, 1.0));
        } else {
            RecepieCollection invoice;
            invoice.name = QStringLiteral("invoice");
            invoice.createdAt = invoice.updatedAt = at;
            // An invoice's total is a positive amount, so the sign used in the table is turned
            // back.
            invoice.totalPrice = -records.at(i);
            appDatabase().write([&] { appDatabase().supplierInvoices().put(invoice); });
        }
    }
    DateChartData chart;
    chart.setKind(kind);
    chart.reload();
    QTRY_VERIFY(!chart.loading());

    QAreaSeries area;
    // Both series have the area as parent and are deleted with it.
    auto *upper = new QLineSeries(&area);
    auto *lower = new QLineSeries(&area);
    area.setUpperSeries(upper);
    area.setLowerSeries(lower);
    chart.fillArea(&area, 400);
    // There may be more points than records, since a chart can add days or ends of its own.
    QVERIFY(upper->count() >= records.size());
    QCOMPARE(lower->count(), upper->count());
    for (int i = 0; i < upper->count(); ++i) {
        QCOMPARE(lower->at(i).x(), upper->at(i).x());
        QCOMPARE(lower->at(i).y(), 0.0);
    }

    chart.fadeArea(&area, QColor(200, 80, 20));
    // A brush without a gradient gives a null pointer, which stays null through the cast and is
    // caught by the next line.
    const auto *gradient = static_cast<const QLinearGradient *>(area.brush().gradient());
    QVERIFY(gradient);
    QCOMPARE(gradient->coordinateMode(), QGradient::ObjectBoundingMode);
    for (const QGradientStop &stop : gradient->stops()) {
        // qFuzzyCompare compares relative to the size of the numbers and is of no use at 0, so
        // both sides are raised by 1.
        const bool atZero = qFuzzyCompare(stop.first + 1.0, zero + 1.0);
        QVERIFY2(qAbs(stop.second.alphaF() - (atZero ? 0.0 : 0.7)) < 0.001,
            qPrintable(QString::number(stop.first)));
        // rgb() leaves the alpha out, so this checks that the colour stays the same while the fill
        // fades.
        QCOMPARE(stop.second.rgb(), QColor(200, 80, 20).rgb());
    }
    // A zero inside the area needs a clear stop between two strong ends; at an edge it is itself
    // one of the two ends.
    QCOMPARE(gradient->stops().size(), zero > 0.0 && zero < 1.0 ? 3 : 2);
    QCOMPARE(gradient->stops().first().first, 0.0);
    QCOMPARE(gradient->stops().last().first, 1.0);
}

void TestDashboard::stockColumnKeysPerProduct()
{
    const QStringList names = { "Milk", "Bread", "Milk", "", "Milk", "" };
    const QStringList keys = columnKeys(names);
    QCOMPARE(keys.size(), names.size());
    // A set drops repeats, so an equal size means that no two keys are the same, though Milk comes
    // three times and the empty name twice.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVERIFY(!keys.at(i).isEmpty());
        // Taking out the zero-width spaces gives the name back, so the keys differ by characters
        // that are not seen and look like the names on the chart.
        QCOMPARE(QString(keys.at(i)).remove(QChar(0x200B)), names.at(i));
    }
    QCOMPARE(keys.first(), QStringLiteral("Milk"));

    // The stock figures hand each row its key with its name and quantity.
    product(QStringLiteral("Milk"), 0.0, {});
    product(QStringLiteral("Milk"), 0.0, {});
    InventoryFigures figures;
    figures.reload();
    QTRY_VERIFY(!figures.loading());
    QCOMPARE(figures.rows().size(), qsizetype(2));
    const QVariantMap first = figures.rows().at(0).toMap();
    const QVariantMap second = figures.rows().at(1).toMap();
    QCOMPARE(first.value("name").toString(), QStringLiteral("Milk"));
    QCOMPARE(second.value("name").toString(), QStringLiteral("Milk"));
    QVERIFY(first.value("key").toString() != second.value("key").toString());
    QVERIFY(first.value("id").toLongLong() != second.value("id").toLongLong());
}

void TestDashboard::damagedProductIsLeftOutOfInventoryAndCounted_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a text past the record's end") << QStringLiteral("text");
    QTest::newRow("a price that is no number") << QStringLiteral("price");
}

// One damaged product: the stock figures are those of the others, and how many they leave out
// is told with them, so a sum short of a product never passes for the whole stock.
void TestDashboard::damagedProductIsLeftOutOfInventoryAndCounted()
{
    QFETCH(QString, damage);
    const auto stock = [](const QString &name, double price, qint64 quantity) {
        Product item;
        item.name = name;
        item.barCode = name;
        item.supplierName = QStringLiteral("Ali");
        item.priceSelling = price;
        item.quantity = quantity;
        item.updatedAt = wednesday();
        appDatabase().write([&] { appDatabase().products().put(item); });
    };
    stock(QStringLiteral("Tea"), 2.5, 4);
    // In the text case Sugar is stored sound and damaged in the file afterwards; in the price case
    // the record can be read but its price is NaN, which would spoil any sum it entered.
    stock(QStringLiteral("Sugar"), damage == QLatin1String("price") ? qQNaN() : 3.0, 5);
    stock(QStringLiteral("Coffee"), 10.0, 20);
    test::StoredTextDamages damages;
    // The count must be above zero, or the test would go on with nothing damaged.
    if (damage == QLatin1String("text"))
        QVERIFY(damages.damage(appDatabase().filePath(), QStringLiteral("Sugar")) > 0);
    // Declared after damages, so it runs first and repairs the file while damages still exists,
    // also when a check below leaves early, and before cleanup closes the store.
    const auto repair = qScopeGuard([&] { damages.repairAll(); });

    InventoryFigures figures;
    figures.reload();
    QTRY_VERIFY(!figures.loading());
    // A damaged product is not an error of the whole load; it is told through unreadableCount.
    QCOMPARE(figures.errorText(), QString());
    QCOMPARE(figures.productCount(), 2);
    // Tea gives 2.5 × 4 = 10 and Coffee 10 × 20 = 200. A sound Sugar would have added 15.
    QCOMPARE(figures.totalValue(), 210.0);
    // Tea with 4 is the one low stock. Sugar has 5 and would make it two if it were still counted.
    QCOMPARE(figures.lowStockCount(), 1);
    QCOMPARE(figures.unreadableCount(), 1);
    QStringList shown;
    for (const QVariant &row : figures.rows())
        shown << row.toMap().value("name").toString();
    QCOMPARE(shown, (QStringList { QStringLiteral("Tea"), QStringLiteral("Coffee") }));
}

QTEST_GUILESS_MAIN(TestDashboard)
#include "tst_dashboard.moc"

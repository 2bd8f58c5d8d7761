/*
 * Gives the dashboard's QML tests a store they can fill, damage and reset from script. The add and
 * set methods build a record and put it in a write of its own, dated back from Clock::now(), so a
 * clock fixed with fixClock must be set before records are added. Damage, refused reads and the
 * saved colour scheme are held in members until they are undone. reset() undoes the first two but
 * leaves the scheme and the clock, which have their own restoring calls.
 */
#include "dashboardtestshop.h"

#include "appdatabase.h"
#include "clock.h"
#include "colorscheme.h"
#include "homestore.h"
#include "preferences.h"
#include "profithistory.h"
#include "workerprovider.h"

#include <QTest>

namespace kavorlent::test {

void DashboardTestShop::reset()
{
    // Reads are allowed again and the damaged bytes put back before the store is emptied, because
    // emptying writes to the file and a repair must come before any write.
    m_readsRefused.reset();
    repair();
    emptyHomeStore();
    setTotals(0.0, 0.0, 0.0);
    preferences()->remove(QStringLiteral("nissab"));
}

int DashboardTestShop::damageText(const QString &text)
{
    return m_damage.damage(appDatabase().filePath(), text);
}

void DashboardTestShop::repair()
{
    m_damage.repairAll();
}

bool DashboardTestShop::refuseReads(bool refused)
{
    // The old refusal is released before a new one is made, so two never exist at once and a
    // repeated call starts afresh.
    m_readsRefused.reset();
    if (refused)
        m_readsRefused = std::make_unique<StoreReadsRefused>();
    return !m_readsRefused || m_readsRefused->isActive();
}

void DashboardTestShop::reloadWorkers(QObject *provider)
{
    // The pointer arrives from QML as a plain QObject. A wrong type gives null, and the check then
    // leaves before it is used.
    auto *workers = qobject_cast<WorkerProvider *>(provider);
    QVERIFY2(workers, "reloadWorkers takes the WorkerProvider");
    workers->loadWorkers();
    workers->loadTodayAttendance();
    workers->loadActiveSessions();
    workers->loadSessions();
}

void DashboardTestShop::setTotals(double sales, double profit, double credit)
{
    ProfitCollection totals;
    totals.id = 1;
    totals.sales = sales;
    totals.profit = profit;
    totals.credit = credit;
    appDatabase().write([&] { appDatabase().profits().put(totals); });
}

void DashboardTestShop::addSale(double hoursAgo, double total, double left, double profit)
{
    PurchaseCollection sale;
    sale.identifier = QStringLiteral("sale");
    // Hours may be fractions: 0.5 gives 0.5 × 3600 × 1e6 = 1,800,000,000 microseconds before now.
    sale.createdAt = Clock::now().addMicroseconds(-qint64(hoursAgo * 3600.0 * 1e6));
    sale.updatedAt = sale.createdAt;
    sale.totalAmount = total;
    sale.totalPriceWdiscount = total;
    // Leaving the field unset is a different case from storing 0.0, which says that nothing is
    // left to pay.
    if (left >= 0.0)
        sale.amountleftTobePaid = left;
    sale.profit = profit;
    appDatabase().write([&] { appDatabase().purchases().put(sale); });
}

void DashboardTestShop::addInvoice(double hoursAgo, double total)
{
    RecepieCollection invoice;
    invoice.name = QStringLiteral("invoice");
    invoice.createdAt = Clock::now().addMicroseconds(-qint64(hoursAgo * 3600.0 * 1e6));
    invoice.updatedAt = invoice.createdAt;
    invoice.totalPrice = total;
    appDatabase().write([&] { appDatabase().supplierInvoices().put(invoice); });
}

void DashboardTestShop::addStockBatch(double daysAgo, double price, qint64 quantity)
{
    ZakatCollection batch;
    batch.productId = 1;
    batch.price = price;
    batch.quantity = quantity;
    batch.dateAdded = Clock::now().addMicroseconds(-qint64(daysAgo * double(microsecondsPerDay)));
    batch.updatedAt = batch.dateAdded;
    appDatabase().write([&] { appDatabase().zakatBatches().put(batch); });
}

qint64 DashboardTestShop::addCategory(const QString &name, double categoryProfit, bool noProfit)
{
    CategoryCollection category;
    category.name = name;
    category.createdAt = Clock::now();
    category.updatedAt = category.createdAt;
    if (!noProfit)
        category.categoryProfit = categoryProfit;
    appDatabase().write([&] { appDatabase().categories().put(category); });
    // put fills in the new id on the captured record, so it can be read after the write.
    return category.id.value();
}

qint64 DashboardTestShop::addProduct(
    const QString &name, qint64 quantity, double priceSelling, double profit, qint64 categoryId)
{
    Supplier supplier;
    supplier.firstName = QStringLiteral("Karim");
    supplier.lastName = QStringLiteral("Benali");
    supplier.phonenumber = QStringLiteral("0550 11 22 33");
    supplier.createdAt = Clock::now();
    Product product;
    product.name = name;
    product.barCode = name;
    product.quantity = quantity;
    product.priceBought = priceSelling / 2;
    product.priceSelling = priceSelling;
    product.supplierName = supplier.firstName;
    product.dateAdded = Clock::now();
    product.updatedAt = Clock::now();
    product.profit = profit;
    // A profit of zero leaves the product without a history, as one never sold; otherwise the
    // whole profit is a single entry an hour old.
    if (profit != 0.0)
        product.profitHistory = profitHistoryText({ { Clock::now().addSecs(-3600), profit } });
    // One write covers the records and their links, with both records put before the link between
    // them is saved. A category id that is not found leaves the product without a category.
    appDatabase().write([&] {
        appDatabase().suppliers().put(supplier);
        appDatabase().products().put(product);
        product.supplier.setValue(supplier);
        product.supplier.save();
        if (categoryId > 0) {
            if (auto category = appDatabase().categories().get(categoryId)) {
                product.category.setValue(*category);
                product.category.save();
            }
        }
    });
    return product.id.value();
}

void DashboardTestShop::useDarkScheme(const QColor &text)
{
    ColorScheme *scheme = ColorScheme::instance();
    // Only the first call saves the scheme. A second one before restoreScheme would otherwise save
    // the dark colours as those to go back to.
    if (m_savedScheme.isEmpty()) {
        m_savedScheme = scheme->colors();
        m_savedDark = scheme->isDark();
    }
    QHash<QString, QColor> colors = scheme->colors();
    colors.insert(QStringLiteral("onSurface"), text);
    colors.insert(QStringLiteral("onSurfaceVariant"), text);
    colors.insert(QStringLiteral("surface"), QColor(0x1a, 0x11, 0x0f));
    scheme->setColors(colors, true);
}

void DashboardTestShop::restoreScheme()
{
    if (m_savedScheme.isEmpty())
        return;
    ColorScheme::instance()->setColors(m_savedScheme, m_savedDark);
    // Emptying the saved colours marks that nothing is waiting to be restored, so the next
    // useDarkScheme saves again.
    m_savedScheme.clear();
}

void DashboardTestShop::fixClock(int year, int month, int day, int hour, int minute)
{
    Clock::setFixedNow(DateTime::fromLocal(QDate(year, month, day), QTime(hour, minute)));
}

void DashboardTestShop::releaseClock()
{
    Clock::setFixedNow(std::nullopt);
}

} // namespace kavorlent::test

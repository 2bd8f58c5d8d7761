/*
 * Supplies the dashboard's stat cards with sales, profit, credit, record counts and the zakat due,
 * and keeps the nissab preference. Static functions do the store reads in the background and
 * return plain structs; callbacks then copy these into the members and emit figuresChanged. The
 * all-time load and the period load write the same current figures, so those show whichever load
 * finished last. Changing the nissab saves it first, then recomputes only the zakat due. A counter
 * of nissab changes keeps a slower all-time load from putting back an older value.
 */
#include "dashboardprovider.h"

#include "appdatabase.h"
#include "backgroundread.h"
#include "backofficelog.h"
#include "clientrepository.h"
#include "fieldscan.h"
#include "numbertext.h"
#include "preferences.h"
#include "productrepository.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "shopbounds.h"
#include "supplierrepository.h"
#include "zakatrepository.h"

#include <QDebug>

#include <cmath>

namespace kavorlent {

namespace {

const QString nissabKey = QStringLiteral("nissab");

// Used for the debug log of the previous window, not for display.
QString saleText(const PurchaseCollection &sale)
{
    return QStringLiteral("sale %1 (%2)")
        .arg(sale.id.value())
        .arg(plainNumberText(sale.totalPriceWdiscount));
}

} // namespace

DashboardProvider::DashboardProvider(QObject *parent)
    : QObject(parent)
{
}

DashboardProvider *DashboardProvider::instance()
{
    // Created on first use and never deleted, so C++ callers and QML share one object for the
    // whole run.
    static DashboardProvider *const provider = new DashboardProvider(nullptr);
    return provider;
}

DashboardProvider *DashboardProvider::create(QQmlEngine *, QJSEngine *)
{
    DashboardProvider *provider = instance();
    // Without this the QML engine would take ownership of the singleton and delete it with itself,
    // leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(provider, QJSEngine::CppOwnership);
    return provider;
}

// Runs on a worker, so it takes the nissab as an argument and returns its results instead of
// touching the provider's members.
DashboardProvider::AllTimeRead DashboardProvider::readAllTime(double nissab)
{
    AllTimeRead read;
    read.totals = ProfitRepository().getTotals();
    read.clients = ClientRepository().count();
    read.purchases = PurchaseRepository().count();
    read.products = ProductRepository().count();
    read.suppliers = SupplierRepository().count();
    read.zakatDue = ZakatRepository().computeZakatDue(nissab);
    return read;
}

DashboardProvider::PeriodRead DashboardProvider::readPeriods(DateTime now, int days)
{
    // With 7 days the current window is everything later than now minus 7 days, and the previous
    // one runs from minus 14 to minus 7 days, both ends included. The current window has no upper
    // end, so a sale dated after now counts in it. The product is computed in 64 bits because
    // microseconds soon exceed an int.
    const qint64 span = qint64(days) * microsecondsPerDay;
    const DateTime currentFrom = now.addMicroseconds(-span);
    const DateTime previousFrom = now.addMicroseconds(-2 * span);
    PeriodRead read;
    QStringList previousSales;
    {
        // Only the fields the sums need, read in id order: the order in which the
        // store's queries hand the windows' sales, so the sums are the same to the bit.
        const FieldScan<PurchaseCollection> scan;
        // Slots are looked up once, before the scan, and then reused for each record.
        const int created = scan.slot("createdAt");
        const int total = scan.slot("totalPriceWdiscount");
        const int left = scan.slot("amountleftTobePaid");
        const int profit = scan.slot("profit");
        const int creditProfit = scan.slot("creditProfit");
        scan.forEach([&](qint64 id, const RecordReader &record) {
            const std::optional<DateTime> createdAt = record.dateTime(created);
            // A sale without a readable creation date belongs to neither window.
            if (!createdAt)
                return;
            const bool current = *createdAt > currentFrom;
            const bool previous = previousFrom <= *createdAt && *createdAt <= currentFrom;
            if (!current && !previous)
                return;
            using Scan = FieldScan<PurchaseCollection>;
            // Only part of the sale is filled in. If addPeriodPurchase, addPreviousPeriodPurchase
            // or saleText starts using another field, it needs a slot and a read here, or it will
            // see that field's default.
            PurchaseCollection sale;
            sale.id.assignByStore(id);
            sale.totalPriceWdiscount = Scan::read<double>(record, total);
            sale.amountleftTobePaid = Scan::read<std::optional<double>>(record, left);
            sale.profit = Scan::read<std::optional<double>>(record, profit);
            sale.creditProfit = Scan::read<std::optional<double>>(record, creditProfit);
            if (current) {
                addPeriodPurchase(read.current, sale);
            } else {
                addPreviousPeriodPurchase(read.previous, sale);
                previousSales << saleText(sale);
            }
        });
    }
    read.previousText
        = QLatin1Char('[') + previousSales.join(QStringLiteral(", ")) + QLatin1Char(']');
    // These count the whole store, not the window; only the number of sales, in the figures'
    // count, follows the period.
    read.clients = ClientRepository().count();
    read.products = ProductRepository().count();
    read.suppliers = SupplierRepository().count();
    return read;
}

void DashboardProvider::loadDashboard()
{
    const double nissab = readNissabPreference().value_or(defaultNissab);
    // Remembered so the callback can tell whether setNissab succeeded while the read was running.
    const quint64 nissabChanges = m_nissabChanges;
    readInBackground(
        this, "Dashboard load failed:", [nissab] { return readAllTime(nissab); },
        [this, nissab, nissabChanges](AllTimeRead read) {
            // Without stored totals the sales, profit and credit already shown stay as they are.
            if (read.totals) {
                m_current.profit = roundToCent(read.totals->profit);
                m_current.sales = roundToCent(read.totals->sales);
                m_current.credit = roundToCent(read.totals->credit);
            }
            qCDebug(lcBackoffice).noquote() << "Dashboard Data Initialization:";
            qCDebug(lcBackoffice).noquote()
                << "Total Sales (Cash Received): " + plainNumberText(m_current.sales);
            qCDebug(lcBackoffice).noquote()
                << "Total Credit Outstanding: " + plainNumberText(m_current.credit);
            qCDebug(lcBackoffice).noquote()
                << "Total Realized Profit: " + plainNumberText(m_current.profit);
            // After a change in between, both the nissab and the zakat due of this read are
            // outdated, so they are skipped together; the other figures are still taken.
            if (nissabChanges == m_nissabChanges) {
                m_nissab = nissab;
                m_zakatDue = read.zakatDue;
            }
            m_clientCount = read.clients;
            m_current.count = read.purchases;
            m_productCount = read.products;
            m_supplierCount = read.suppliers;
            m_errorText.clear();
            emit figuresChanged();
        },
        [this](const QString &error) { showFailure(error); });
}

// Only the message changes; the figures of the last successful load stay in place.
void DashboardProvider::showFailure(const QString &error)
{
    m_errorText = error;
    emit figuresChanged();
}

void DashboardProvider::loadPeriodFigures(int days)
{
    // One now for both windows, so a sale on their common end counts only once
    // (in the previous window).
    const DateTime now = Clock::now();
    readInBackground(
        this, "Period figures failed:", [now, days] { return readPeriods(now, days); },
        [this](PeriodRead read) {
            // Resetting here rather than before the read keeps the old figures visible until new
            // ones exist. It emits figuresChanged itself, so listeners hear once with zeros and
            // once more with the new figures.
            resetFigures();
            qCDebug(lcBackoffice).noquote() << plainNumberText(m_current.sales);
            m_current = read.current;
            m_previous = read.previous;
            qCDebug(lcBackoffice).noquote() << "Period-based calculation debug:";
            qCDebug(lcBackoffice).noquote() << "Last purchases: " + read.previousText;
            qCDebug(lcBackoffice).noquote()
                << "Total period sales: " + plainNumberText(m_current.sales);
            qCDebug(lcBackoffice).noquote()
                << "Total period profit: " + plainNumberText(m_current.profit);
            qCDebug(lcBackoffice).noquote()
                << "Total period credit: " + plainNumberText(m_current.credit);
            m_clientCount = read.clients;
            m_productCount = read.products;
            m_supplierCount = read.suppliers;
            m_errorText.clear();
            emit figuresChanged();
        },
        [this](const QString &error) { showFailure(error); });
}

// Returns true once the value is saved, before the zakat due is known; figuresChanged follows when
// the computation ends.
bool DashboardProvider::setNissab(double nissab)
{
    if (!isShopAmount(nissab) || !isWholeCents(nissab)) {
        qCDebug(lcBackoffice) << "Nissab must be an amount in cents from 0 to" << maximumAmount
                              << ":" << nissab;
        return false;
    }
    // Saving comes before the members change, so a failed write leaves the nissab, the counter and
    // the zakat due as they were.
    if (!saveNissabPreference(nissab))
        return false;
    m_nissab = nissab;
    // Makes an all-time load already under way drop its nissab and zakat due.
    ++m_nissabChanges;
    readInBackground(
        this,
        "Zakat computation failed:", [nissab] { return ZakatRepository().computeZakatDue(nissab); },
        [this, nissab](double zakatDue) {
            // A later nissab wins over a computation still running for an earlier one.
            if (nissab != m_nissab)
                return;
            m_zakatDue = zakatDue;
            emit figuresChanged();
        });
    return true;
}

// Translates the outcome of reading the typed text into a result QML can tell apart; only a
// readable amount reaches setNissab.
DashboardProvider::NissabOutcome DashboardProvider::setNissabText(const QString &text)
{
    const AmountReading reading = readTypedAmount(text);
    if (reading.outcome != TypedAmount::Amount) {
        qCDebug(lcBackoffice).noquote() << "Not a nissab value: " + text;
        switch (reading.outcome) {
        case TypedAmount::BeyondCents:
            return NissabBeyondCents;
        case TypedAmount::Empty:
        case TypedAmount::Negative:
            return NissabInvalid;
        default:
            return NissabUnreadable;
        }
    }
    // Any refusal by setNissab, be it the amount check or the write, comes back as NissabNotSaved.
    return setNissab(reading.amount) ? NissabSet : NissabNotSaved;
}

// Leaves the nissab, the zakat due and the error text alone, as they do not depend on the period.
void DashboardProvider::resetFigures()
{
    m_current = {};
    m_previous = {};
    m_productCount = 0;
    m_clientCount = 0;
    m_supplierCount = 0;
    emit figuresChanged();
}

double DashboardProvider::percentChange(double previous, double current)
{
    // The namespace must be spelled out: inside the class the bare name finds this member, which
    // would call itself without end. The same holds for the two wrappers below.
    return kavorlent::percentChange(previous, current);
}

double DashboardProvider::countPercentChange(double previous, double current)
{
    return kavorlent::countPercentChange(previous, current);
}

QString DashboardProvider::percentText(double percent)
{
    return kavorlent::percentText(percent);
}

// No value means nothing usable is stored, whether the key is absent, not a number or outside the
// shop's amounts; loadDashboard then uses defaultNissab.
std::optional<double> DashboardProvider::readNissabPreference()
{
    const auto settings = preferences();
    if (!settings->contains(nissabKey))
        return std::nullopt;
    bool ok = false;
    const double value = settings->value(nissabKey).toDouble(&ok);
    // A negative nissab saved by an earlier program counts as none.
    if (!ok || !isShopAmount(value))
        return std::nullopt;
    // One saved with a leftover beyond the cent reads to the cent.
    return roundToCent(value);
}

// The false result is what stops setNissab from adopting a value that would be lost at the next
// start.
bool DashboardProvider::saveNissabPreference(double nissab)
{
    if (savePreference(nissabKey, nissab))
        return true;
    qCWarning(lcBackoffice) << "could not write the nissab to" << preferences()->fileName();
    return false;
}

} // namespace kavorlent

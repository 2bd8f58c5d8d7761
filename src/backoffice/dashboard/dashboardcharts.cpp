#include "dashboardcharts.h"

#include "backgroundread.h"
#include "fieldscan.h"
#include "money.h"
#include "productrepository.h"
#include "purchaserepository.h"
#include "records.h"
#include "supplierinvoicerepository.h"

#include <QLinearGradient>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <map>

namespace kavorlent {

namespace {

constexpr qint64 leadInDays = 3;
constexpr qint64 openingDays = 7;

bool byDate(const ChartPoint &a, const ChartPoint &b)
{
    return a.date < b.date;
}

// Day points (at local midnights, oldest first) with zero points added on the 24-hour
// steps from three days before the first (or now) to the last (or now) that hold none.
std::vector<ChartPoint> fillDayGaps(std::vector<ChartPoint> points, DateTime now)
{
    std::sort(points.begin(), points.end(), byDate);
    const DateTime start = (points.empty() ? now : points.front().date)
                               .addMicroseconds(-leadInDays * microsecondsPerDay);
    const DateTime end = points.empty() ? now : points.back().date;
    std::vector<ChartPoint> gaps;
    for (DateTime day = start; day < end.addMicroseconds(microsecondsPerDay);
         day = day.addMicroseconds(microsecondsPerDay)) {
        const auto found
            = std::lower_bound(points.begin(), points.end(), ChartPoint { day, 0.0 }, byDate);
        if (found == points.end() || found->date != day)
            gaps.push_back({ day, 0.0 });
    }
    points.insert(points.end(), gaps.begin(), gaps.end());
    std::stable_sort(points.begin(), points.end(), byDate);
    return points;
}

// Oldest first (equal dates in their given order), each value replaced by the sum of
// the values up to it.
std::vector<ChartPoint> runningBalance(std::vector<ChartPoint> points)
{
    std::stable_sort(points.begin(), points.end(), byDate);
    double balance = 0.0;
    for (ChartPoint &point : points) {
        balance = addMoney(balance, point.value);
        point.value = balance;
    }
    return points;
}

} // namespace

std::vector<ChartPoint> salesByDayPoints(const QList<PurchaseCollection> &sales, DateTime now)
{
    // The day key is the local date; each day's point sits at its local midnight.
    std::map<QDate, double> days;
    for (const PurchaseCollection &sale : sales)
        days[sale.createdAt.toLocalTime().date()]
            = addMoney(days[sale.createdAt.toLocalTime().date()], sale.totalPriceWdiscount);
    std::vector<ChartPoint> points;
    points.reserve(days.size());
    for (const auto &[day, amount] : days)
        points.push_back({ DateTime::fromLocal(day, QTime(0, 0)), amount });
    return fillDayGaps(std::move(points), now);
}

std::vector<ChartPoint> totalSalesPoints(
    const QList<PurchaseCollection> &sales, const QList<RecepieCollection> &invoices)
{
    std::vector<ChartPoint> points;
    points.reserve(size_t(sales.size() + invoices.size()));
    for (const PurchaseCollection &sale : sales)
        points.push_back({ sale.createdAt, sale.totalPriceWdiscount });
    for (const RecepieCollection &invoice : invoices)
        points.push_back({ invoice.createdAt, -invoice.totalPrice });
    return runningBalance(std::move(points));
}

namespace {

struct SaleAmount {
    std::optional<qint64> createdAt; // as sorted: absent last
    qint64 id;
    DateTime date; // as read into a record
    double amount;
};

// Every sale's date and amount in the order of PurchaseRepository::getAll: newest
// first, sales without a date last, then by id.
std::vector<SaleAmount> readSaleAmounts()
{
    const FieldScan<PurchaseCollection> scan;
    const int created = scan.slot("createdAt");
    const int total = scan.slot("totalPriceWdiscount");
    std::vector<SaleAmount> sales;
    sales.reserve(size_t(scan.reader().count(appDatabase().purchases().index())));
    scan.forEach([&](qint64 id, const RecordReader &record) {
        sales.push_back({ record.integer(created), id,
            FieldScan<PurchaseCollection>::read<DateTime>(record, created),
            FieldScan<PurchaseCollection>::read<double>(record, total) });
    });
    std::sort(sales.begin(), sales.end(), [](const SaleAmount &a, const SaleAmount &b) {
        if (a.createdAt.has_value() != b.createdAt.has_value())
            return a.createdAt.has_value();
        if (a.createdAt != b.createdAt)
            return *a.createdAt > *b.createdAt;
        return a.id < b.id;
    });
    return sales;
}

// The local day of instants met in time order: a day's bounds are looked up once,
// not at every sale.
class LocalDays {
public:
    // The local midnight that starts the day of `when`.
    DateTime dayStart(DateTime when)
    {
        if (!m_valid || when < m_start || !(when < m_end)) {
            const QDate day = when.toLocalTime().date();
            m_start = DateTime::fromLocal(day, QTime(0, 0));
            m_end = DateTime::fromLocal(day.addDays(1), QTime(0, 0));
            // A day whose bounds do not hold the instant (a zone's odd midnight) is
            // never reused.
            m_valid = !(when < m_start) && when < m_end;
            if (!m_valid)
                return m_start;
        }
        return m_start;
    }

private:
    bool m_valid = false;
    DateTime m_start;
    DateTime m_end;
};

} // namespace

std::vector<ChartPoint> readSalesByDayPoints(DateTime now)
{
    // The same sums in the same order as the grouping of whole sales.
    std::map<DateTime, double> days;
    LocalDays localDays;
    for (const SaleAmount &sale : readSaleAmounts())
        days[localDays.dayStart(sale.date)]
            = addMoney(days[localDays.dayStart(sale.date)], sale.amount);
    std::vector<ChartPoint> points;
    points.reserve(days.size());
    for (const auto &[day, amount] : days)
        points.push_back({ day, amount });
    return fillDayGaps(std::move(points), now);
}

std::vector<ChartPoint> readTotalSalesPoints()
{
    std::vector<ChartPoint> points;
    for (const SaleAmount &sale : readSaleAmounts())
        points.push_back({ sale.date, sale.amount });
    const FieldScan<RecepieCollection> invoices;
    const int created = invoices.slot("createdAt");
    const int total = invoices.slot("totalPrice");
    invoices.forEach([&](qint64, const RecordReader &record) {
        points.push_back({ FieldScan<RecepieCollection>::read<DateTime>(record, created),
            -FieldScan<RecepieCollection>::read<double>(record, total) });
    });
    return runningBalance(std::move(points));
}

QStringList columnKeys(const QStringList &names)
{
    // A zero-width space draws nothing, so a key reads as its name.
    const QChar invisible(0x200B);
    QStringList keys;
    keys.reserve(names.size());
    for (const QString &name : names) {
        QString key = name.isEmpty() ? QString(invisible) : name;
        while (keys.contains(key))
            key += invisible;
        keys << key;
    }
    return keys;
}

DateTime endOfLocalDay(DateTime when)
{
    return DateTime::fromLocal(when.toLocalTime().date().addDays(1), QTime(0, 0));
}

std::vector<ChartPoint> drawnDayPoints(const std::vector<ChartPoint> &days)
{
    // Nothing after the last day: a closing zero would read as sales falling away.
    std::vector<ChartPoint> drawn;
    drawn.reserve(days.size());
    for (const ChartPoint &day : days)
        drawn.push_back(
            { DateTime::fromLocal(day.date.toLocalTime().date(), QTime(12, 0)), day.value });
    return drawn;
}

std::vector<ChartPoint> drawnBalancePoints(
    const std::vector<ChartPoint> &balance, DateTime viewFrom, DateTime viewTo)
{
    if (balance.empty())
        return { { viewFrom, 0.0 }, { viewTo, 0.0 } };
    std::vector<ChartPoint> drawn;
    drawn.reserve(balance.size() + 2);
    // The balance is zero until the first record: it rises at that record, not before.
    drawn.push_back({ balance.front().date.addMicroseconds(-1000), 0.0 });
    drawn.insert(drawn.end(), balance.begin(), balance.end());
    if (balance.back().date < viewTo)
        drawn.push_back({ viewTo, balance.back().value });
    return drawn;
}

std::vector<ChartPoint> thinnedPoints(const std::vector<ChartPoint> &points, int buckets)
{
    buckets = std::max(buckets, 1);
    if (points.size() <= size_t(buckets) * 4)
        return points;
    std::vector<ChartPoint> result;
    result.reserve(size_t(buckets) * 4);
    const size_t size = points.size();
    for (int bucket = 0; bucket < buckets; ++bucket) {
        const size_t first = size * size_t(bucket) / size_t(buckets);
        const size_t last = size * size_t(bucket + 1) / size_t(buckets);
        if (first >= last)
            continue;
        const auto range_begin = points.begin() + qsizetype(first);
        const auto range_end = points.begin() + qsizetype(last);
        const auto [low, high] = std::minmax_element(range_begin, range_end,
            [](const ChartPoint &a, const ChartPoint &b) { return a.value < b.value; });
        std::vector<ChartPoint> kept { *range_begin, *low, *high, *(range_end - 1) };
        std::stable_sort(kept.begin(), kept.end(), byDate);
        for (const ChartPoint &point : kept) {
            if (result.empty() || !(result.back() == point))
                result.push_back(point);
        }
    }
    return result;
}

void DateChartData::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

QDateTime DateChartData::firstDate() const
{
    return m_points.empty() ? openFrom() : m_points.front().date.toLocalTime();
}

QDateTime DateChartData::lastDate() const
{
    return m_points.empty() ? openTo() : m_points.back().date.toLocalTime();
}

void DateChartData::reload()
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_failed = false;
    m_errorText.clear();
    emit changed();
    const bool salesByDay = m_kind != QLatin1String("totalSales");
    const DateTime now = Clock::now();
    readInBackground(
        this, "Chart read failed:",
        [salesByDay, now] {
            return salesByDay ? readSalesByDayPoints(now) : readTotalSalesPoints();
        },
        [this, generation, now](std::vector<ChartPoint> points) {
            if (generation == m_generation)
                setPoints(std::move(points), now);
        },
        [this, generation, now](const QString &error) {
            if (generation != m_generation)
                return;
            setPoints({}, now);
            m_failed = true;
            m_errorText = error;
            emit changed();
        });
}

void DateChartData::setPoints(std::vector<ChartPoint> points, DateTime now)
{
    m_points = std::move(points);
    m_loading = false;
    const qint64 week = openingDays * microsecondsPerDay;
    const bool days = m_kind != QLatin1String("totalSales");
    if (m_points.empty()) {
        m_openFrom = now.addMicroseconds(-week);
        m_openTo = now;
    } else if (m_points.back().date < now.addMicroseconds(-week)) {
        // Nothing in the last seven days: open on the last seven days that hold points.
        m_openTo = m_points.back().date;
        m_openFrom = m_openTo.addMicroseconds(-week);
    } else {
        m_openFrom = now.addMicroseconds(-week);
        m_openTo = std::max(m_points.back().date, now);
        if (!days && m_openFrom < m_points.front().date) {
            // Every record is recent: open on them, with a margin on each side.
            const qint64 span = m_openTo.microsecondsSinceEpoch()
                - m_points.front().date.microsecondsSinceEpoch();
            const qint64 margin = std::max(span / 20, qint64(5) * 60 * microsecondsPerSecond);
            m_openFrom = m_points.front().date.addMicroseconds(-margin);
            m_openTo = m_openTo.addMicroseconds(margin);
        }
    }
    if (days) {
        // Whole local days, so each day's amount sits under its label.
        m_openTo = endOfLocalDay(m_openTo);
        m_openFrom = m_openTo.addMicroseconds(-week);
    }
    m_minValue = 0.0;
    m_maxValue = 0.0;
    for (const ChartPoint &point : m_points) {
        m_minValue = std::min(m_minValue, point.value);
        m_maxValue = std::max(m_maxValue, point.value);
    }
    emit changed();
}

QList<QPointF> DateChartData::seriesPoints(int pixels) const
{
    QList<QPointF> drawn;
    for (const ChartPoint &point : thinnedPoints(drawnPoints(), pixels))
        drawn.append(QPointF(double(point.date.toMSecsSinceEpoch()), point.value));
    return drawn;
}

void DateChartData::fillSeries(QObject *series, int pixels) const
{
    if (auto *xy = qobject_cast<QXYSeries *>(series))
        xy->replace(seriesPoints(pixels));
}

void DateChartData::fillArea(QObject *areaSeries, int pixels) const
{
    auto *area = qobject_cast<QAreaSeries *>(areaSeries);
    if (!area || !area->upperSeries())
        return;
    const QList<QPointF> drawn = seriesPoints(pixels);
    // Without its lower series the area would reach down to the bottom of the plot.
    if (area->lowerSeries()) {
        QList<QPointF> zero;
        zero.reserve(drawn.size());
        for (const QPointF &point : drawn)
            zero.append(QPointF(point.x(), 0.0));
        area->lowerSeries()->replace(zero);
    }
    area->upperSeries()->replace(drawn);
}

std::vector<ChartPoint> DateChartData::drawnPoints() const
{
    if (m_kind == QLatin1String("totalSales"))
        return drawnBalancePoints(m_points, m_openFrom, m_openTo);
    return drawnDayPoints(m_points);
}

void DateChartData::fadeArea(QObject *areaSeries, const QColor &color) const
{
    auto *area = qobject_cast<QAreaSeries *>(areaSeries);
    if (!area)
        return;
    // The area spans from the highest value (or zero) at the top of its bounds to the
    // lowest (or zero) at their bottom: zero lies at this fraction of its height.
    const double span = m_maxValue - m_minValue;
    const double zero = span > 0.0 ? m_maxValue / span : 1.0;
    QLinearGradient gradient(0.0, 0.0, 0.0, 1.0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    QColor full = color;
    full.setAlphaF(0.7f);
    QColor clear = color;
    clear.setAlphaF(0.0f);
    QGradientStops stops;
    if (zero > 0.0)
        stops.append({ 0.0, full });
    stops.append({ zero, clear });
    if (zero < 1.0)
        stops.append({ 1.0, full });
    gradient.setStops(stops);
    area->setBrush(QBrush(gradient));
}

void InventoryFigures::reload()
{
    begin();
    const quint64 generation = m_generation;
    struct Read {
        int count = 0;
        double value = 0.0;
        int lowStock = 0;
        int unreadable = 0;
        QVariantList recent;
    };
    readInBackground(
        this, "Inventory read failed:",
        [] {
            Read read;
            const FieldScan<Product> scan;
            const int quantitySlot = scan.slot("quantity");
            const int priceSlot = scan.slot("priceSelling");
            const int updatedSlot = scan.slot("updatedAt");
            const int nameSlot = scan.slot("name");
            struct Stock {
                std::optional<qint64> updatedAt;
                qint64 id;
                qint64 quantity;
                double price;
                QString name;
            };
            std::vector<Stock> stock;
            // A product whose own bytes are damaged is left out of every figure and counted,
            // as the products list counts it; the card says so beside the figures.
            scan.forEachReadable(
                [&](qint64 id, const RecordReader &record) {
                    scan.requireTextsInside(record);
                    stock.push_back({ record.integer(updatedSlot), id,
                        FieldScan<Product>::read<qint64>(record, quantitySlot),
                        FieldScan<Product>::read<double>(record, priceSlot),
                        FieldScan<Product>::read<QString>(record, nameSlot) });
                },
                read.unreadable);
            // The order of ProductRepository::getAll: latest update first, then by id;
            // the value is summed in that order.
            std::sort(stock.begin(), stock.end(), [](const Stock &a, const Stock &b) {
                if (a.updatedAt.has_value() != b.updatedAt.has_value())
                    return a.updatedAt.has_value();
                if (a.updatedAt != b.updatedAt)
                    return *a.updatedAt > *b.updatedAt;
                return a.id < b.id;
            });
            read.count = int(stock.size());
            for (const Stock &product : stock) {
                read.value = addMoney(read.value, lineAmount(product.price, product.quantity));
                if (product.quantity < 10)
                    ++read.lowStock;
            }
            for (size_t i = 0; i < std::min<size_t>(10, stock.size()); ++i) {
                QVariantMap row;
                row.insert(QStringLiteral("id"), stock[i].id);
                row.insert(QStringLiteral("name"), stock[i].name);
                row.insert(QStringLiteral("quantity"), double(stock[i].quantity));
                read.recent.append(row);
            }
            QStringList names;
            for (const QVariant &row : std::as_const(read.recent))
                names << row.toMap().value(QStringLiteral("name")).toString();
            const QStringList keys = columnKeys(names);
            for (qsizetype i = 0; i < read.recent.size(); ++i) {
                QVariantMap row = read.recent.at(i).toMap();
                row.insert(QStringLiteral("key"), keys.at(i));
                read.recent[i] = row;
            }
            return read;
        },
        [this, generation](Read read) {
            if (generation != m_generation)
                return;
            m_productCount = read.count;
            m_totalValue = read.value;
            m_lowStockCount = read.lowStock;
            m_unreadableCount = read.unreadable;
            finish(std::move(read.recent));
        },
        [this, generation](const QString &error) {
            if (generation == m_generation)
                fail(error);
        });
}

} // namespace kavorlent

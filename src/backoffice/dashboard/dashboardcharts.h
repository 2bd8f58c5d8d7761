#pragma once

#include "dashboardlists.h"
#include "datetime.h"
#include "purchasecollection.h"
#include "recepiecollection.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

namespace kavorlent {

struct ChartPoint {
    DateTime date;
    double value = 0.0;
    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

// The amount sold per local day, at local midnight, oldest first, with zero points on
// the 24-hour steps from three days before the first sale (or now) to the last day
// (or now) that hold no sale.
std::vector<ChartPoint> salesByDayPoints(const QList<PurchaseCollection> &sales, DateTime now);
// The running balance of sales less supplier invoices, oldest first.
std::vector<ChartPoint> totalSalesPoints(
    const QList<PurchaseCollection> &sales, const QList<RecepieCollection> &invoices);
// The points of salesByDayPoints and totalSalesPoints read straight from the store's
// fields (no sale or invoice is built), with the same results to the last bit.
std::vector<ChartPoint> readSalesByDayPoints(DateTime now);
std::vector<ChartPoint> readTotalSalesPoints();

// The category keys of the stock chart's columns, one per product in order: the
// product's name, made unique with invisible marks, since a category axis keeps only
// the first of equal categories (two products may share a name).
QStringList columnKeys(const QStringList &names);

// What a date chart draws of its points. A day's amount is drawn at the middle of its
// local day, under that day's label, and the line ends on the last day's amount. The
// running balance starts from zero just before its first record and holds its last value
// to the end of the view; with no record it is a zero line over the view.
std::vector<ChartPoint> drawnDayPoints(const std::vector<ChartPoint> &days);
std::vector<ChartPoint> drawnBalancePoints(
    const std::vector<ChartPoint> &balance, DateTime viewFrom, DateTime viewTo);
// The local midnight that ends the local day of `when`.
DateTime endOfLocalDay(DateTime when);

// At most about `buckets` points: each bucket keeps its first, lowest, highest and
// last point, so the drawn line keeps every peak.
std::vector<ChartPoint> thinnedPoints(const std::vector<ChartPoint> &points, int buckets);

// The points of a dashboard date chart and the range it opens on: the last seven
// days (whole local days for the day chart), or the seven days up to the newest point
// when that is older; a balance whose records all lie within the last seven days opens
// on the span of those records, so a new shop's first sales are not squeezed into the
// view's edge.
class DateChartData : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // "salesByDay" or "totalSales".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    // Why the last read failed, as the store said it; "" when it did not.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY changed)
    Q_PROPERTY(QDateTime firstDate READ firstDate NOTIFY changed)
    Q_PROPERTY(QDateTime lastDate READ lastDate NOTIFY changed)
    Q_PROPERTY(QDateTime openFrom READ openFrom NOTIFY changed)
    Q_PROPERTY(QDateTime openTo READ openTo NOTIFY changed)
    Q_PROPERTY(double minValue READ minValue NOTIFY changed)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY changed)

public:
    using QObject::QObject;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString errorText() const { return m_errorText; }
    int pointCount() const { return int(m_points.size()); }
    QDateTime firstDate() const;
    QDateTime lastDate() const;
    QDateTime openFrom() const { return m_openFrom.toLocalTime(); }
    QDateTime openTo() const { return m_openTo.toLocalTime(); }
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }

    Q_INVOKABLE void reload();
    // Puts the points into an XY series of a chart, thinned to about `pixels` buckets.
    Q_INVOKABLE void fillSeries(QObject *series, int pixels) const;
    // Puts the points, thinned as by fillSeries, into the upper series of an area series
    // and zero at each of their dates into its lower series: the area lies between the
    // line and zero, above zero and below it.
    Q_INVOKABLE void fillArea(QObject *areaSeries, int pixels) const;
    // Fills an area series with the colour at 70 % opacity along the line, fading to
    // transparent at zero: from the top down to zero, and from the bottom up to zero where
    // the points fall below it (QML cannot give an area series a gradient).
    Q_INVOKABLE void fadeArea(QObject *areaSeries, const QColor &color) const;
    // The value of point i (tests).
    Q_INVOKABLE double valueAt(int index) const { return m_points.at(size_t(index)).value; }
    const std::vector<ChartPoint> &points() const { return m_points; }
    // The points as drawn (see drawnDayPoints and drawnBalancePoints).
    std::vector<ChartPoint> drawnPoints() const;

signals:
    void kindChanged();
    void changed();

private:
    void setPoints(std::vector<ChartPoint> points, DateTime now);
    QList<QPointF> seriesPoints(int pixels) const;

    QString m_kind = QStringLiteral("salesByDay");
    bool m_loading = false;
    bool m_failed = false;
    QString m_errorText;
    quint64 m_generation = 0;
    std::vector<ChartPoint> m_points;
    DateTime m_openFrom;
    DateTime m_openTo;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
};

// The stock figures of the inventory card and the ten most recently updated products.
class InventoryFigures : public DashboardList {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int productCount READ productCount NOTIFY changed)
    Q_PROPERTY(double totalValue READ totalValue NOTIFY changed)
    Q_PROPERTY(int lowStockCount READ lowStockCount NOTIFY changed)
    // How many products the figures leave out, their stored bytes damaged.
    Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY changed)

public:
    using DashboardList::DashboardList;
    int productCount() const { return m_productCount; }
    double totalValue() const { return m_totalValue; }
    int lowStockCount() const { return m_lowStockCount; }
    int unreadableCount() const { return m_unreadableCount; }
    void reload() override;

private:
    int m_productCount = 0;
    double m_totalValue = 0.0;
    int m_lowStockCount = 0;
    int m_unreadableCount = 0;
};

} // namespace kavorlent

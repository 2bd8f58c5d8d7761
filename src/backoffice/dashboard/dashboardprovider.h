#pragma once

#include "dashboardfigures.h"
#include "datetime.h"
#include "profitcollection.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace kavorlent {

// The figures of the dashboard's stat cards: all-time totals and counts, or the
// figures of a rolling window of days beside those of the window before it, and
// the zakat due against the nissab kept in the preferences.
//
// The loads read the store on a worker thread with their own read transactions and
// set the figures on the holder's thread when they are done; figuresChanged tells
// the views. A failed read changes no figure; its reason is kept in errorText for the
// stat cards to show, and goes to the debug console.
class DashboardProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(qint64 purchaseCount READ purchaseCount NOTIFY figuresChanged)
    Q_PROPERTY(double totalSales READ totalSales NOTIFY figuresChanged)
    Q_PROPERTY(qint64 productCount READ productCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 clientCount READ clientCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 supplierCount READ supplierCount NOTIFY figuresChanged)
    Q_PROPERTY(double totalProfit READ totalProfit NOTIFY figuresChanged)
    Q_PROPERTY(double totalCredit READ totalCredit NOTIFY figuresChanged)
    Q_PROPERTY(qint64 previousPurchaseCount READ previousPurchaseCount NOTIFY figuresChanged)
    Q_PROPERTY(double previousSales READ previousSales NOTIFY figuresChanged)
    Q_PROPERTY(double previousProfit READ previousProfit NOTIFY figuresChanged)
    Q_PROPERTY(double previousCredit READ previousCredit NOTIFY figuresChanged)
    Q_PROPERTY(double zakatDue READ zakatDue NOTIFY figuresChanged)
    Q_PROPERTY(double nissab READ nissab NOTIFY figuresChanged)
    // Why the last read of the figures failed, as the store said it; "" after one that did not.
    Q_PROPERTY(QString errorText READ errorText NOTIFY figuresChanged)

public:
    static constexpr double defaultNissab = 1105000.0;

    // Not default-constructible, so that QML takes the one instance from create().
    explicit DashboardProvider(QObject *parent);

    static DashboardProvider *instance();
    static DashboardProvider *create(QQmlEngine *, QJSEngine *);

    qint64 purchaseCount() const { return m_current.count; }
    double totalSales() const { return m_current.sales; }
    qint64 productCount() const { return m_productCount; }
    qint64 clientCount() const { return m_clientCount; }
    qint64 supplierCount() const { return m_supplierCount; }
    double totalProfit() const { return m_current.profit; }
    double totalCredit() const { return m_current.credit; }
    qint64 previousPurchaseCount() const { return m_previous.count; }
    double previousSales() const { return m_previous.sales; }
    double previousProfit() const { return m_previous.profit; }
    double previousCredit() const { return m_previous.credit; }
    double zakatDue() const { return m_zakatDue; }
    QString errorText() const { return m_errorText; }
    double nissab() const { return m_nissab; }

    // All-time running totals and counts, the nissab of the preferences and the
    // zakat due against it.
    Q_INVOKABLE void loadDashboard();
    // Sales, profit and credit of the sales of the last days × 24 hours and of the
    // days × 24 hours before; both windows end at the same now.
    Q_INVOKABLE void loadPeriodFigures(int days);
    // Keeps a new nissab (an amount in whole cents) and computes the zakat due against it.
    // False, with nothing changed, when it is no such amount or the preferences could not
    // be written.
    Q_INVOKABLE bool setNissab(double nissab);
    // What became of a typed nissab.
    enum NissabOutcome {
        NissabSet,
        NissabInvalid, // not an amount from 0 to the shop's ceiling: nothing changes
        NissabBeyondCents, // more than two decimals: nothing changes
        NissabNotSaved, // the preferences could not be written: nothing changes
    };
    Q_ENUM(NissabOutcome)
    // setNissab of the decimal number in the text.
    Q_INVOKABLE NissabOutcome setNissabText(const QString &text);
    // Every figure but the zakat due and the nissab back to 0.
    Q_INVOKABLE void resetFigures();

    Q_INVOKABLE static double percentChange(double previous, double current);
    Q_INVOKABLE static double countPercentChange(double previous, double current);
    Q_INVOKABLE static QString percentText(double percent);

    // What loadDashboard reads: the running totals (none without their record), the
    // counts, and the zakat due against the nissab.
    struct AllTimeRead {
        std::optional<ProfitCollection> totals;
        qint64 clients = 0;
        qint64 purchases = 0;
        qint64 products = 0;
        qint64 suppliers = 0;
        double zakatDue = 0.0;
    };
    static AllTimeRead readAllTime(double nissab);
    // What loadPeriodFigures reads: the figures of the days × 24 hours up to now and
    // of those before, the previous window's sales as text, and the counts.
    struct PeriodRead {
        PeriodFigures current;
        PeriodFigures previous;
        QString previousText;
        qint64 clients = 0;
        qint64 products = 0;
        qint64 suppliers = 0;
    };
    static PeriodRead readPeriods(DateTime now, int days);

    // The stored nissab; none when absent or not a finite number.
    static std::optional<double> readNissabPreference();
    // False when the preferences file could not be written; it then holds what it held.
    static bool saveNissabPreference(double nissab);

signals:
    void figuresChanged();

private:
    // Keeps why a read of the figures failed, for the stat cards.
    void showFailure(const QString &error);
    PeriodFigures m_current;
    PeriodFigures m_previous;
    qint64 m_productCount = 0;
    qint64 m_clientCount = 0;
    qint64 m_supplierCount = 0;
    double m_zakatDue = 0.0;
    QString m_errorText;
    double m_nissab = 0.0;
    quint64 m_nissabChanges = 0; // a nissab set while a load runs outlives that load
};

} // namespace kavorlent

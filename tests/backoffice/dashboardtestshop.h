#pragma once

#include "rawstore.h"
#include "readsrefused.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace kavorlent::test {

// The dashboard QML tests' shop: opens the store in the temporary Documents folder
// when nothing has opened one, empties it between tests and writes records.
class DashboardTestShop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An open, empty store holding the totals record; no nissab preference; damage done by
    // damageText is undone, and reads are no longer refused.
    Q_INVOKABLE void reset();
    // Damages every stored copy of the text in the open store's file, as a failing disk
    // would; gives how many. repair() puts it back (nothing may be stored in between).
    Q_INVOKABLE int damageText(const QString &text);
    Q_INVOKABLE void repair();
    // While refused, every read of the store is refused and its writes still go through
    // (StoreReadsRefused); gives false when the store cannot be made to refuse them.
    Q_INVOKABLE bool refuseReads(bool refused);
    // Has the QML engine's WorkerProvider read its four lists again, as its creation does.
    Q_INVOKABLE void reloadWorkers(QObject *provider);
    Q_INVOKABLE void setTotals(double sales, double profit, double credit);
    // A sale created hoursAgo hours before now; left < 0: no amount left field.
    Q_INVOKABLE void addSale(double hoursAgo, double total, double left, double profit);
    // A supplier invoice of the given total created hoursAgo hours before now.
    Q_INVOKABLE void addInvoice(double hoursAgo, double total);
    Q_INVOKABLE void addStockBatch(double daysAgo, double price, qint64 quantity);
    // categoryProfit < 0 with noProfit: the category has no profit field.
    Q_INVOKABLE qint64 addCategory(
        const QString &name, double categoryProfit, bool noProfit = false);
    // categoryId below 1: no category. A sale line of the given profit an hour ago.
    Q_INVOKABLE qint64 addProduct(const QString &name, qint64 quantity, double priceSelling,
        double profit, qint64 categoryId = 0);
    // Switches the scheme to dark with the given text colour, as a theme change does;
    // restoreScheme puts the scheme of before back.
    Q_INVOKABLE void useDarkScheme(const QColor &text);
    Q_INVOKABLE void restoreScheme();
    // A fixed "now" for the pages that show the time, on the local date and time given;
    // releaseClock returns to the system clock.
    Q_INVOKABLE void fixClock(int year, int month, int day, int hour, int minute);
    Q_INVOKABLE void releaseClock();

private:
    StoredTextDamages m_damage;
    std::unique_ptr<StoreReadsRefused> m_readsRefused;
    QHash<QString, QColor> m_savedScheme;
    bool m_savedDark = false;
};

} // namespace kavorlent::test

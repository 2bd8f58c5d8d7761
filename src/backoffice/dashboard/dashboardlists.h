#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace kavorlent {

struct Product;

// The QML row of a product in the dashboard's lists and details: its fields, the
// names of its category and supplier, and the supplier's phone and picture.
QVariantMap dashboardProductRow(Product &product);

// A list the dashboard reads off the user-interface thread. `loading` while the
// read runs; `errorText` holds the failure's message ("" on success).
class DashboardList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an abstract list")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    using QObject::QObject;

    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    QVariantList rows() const { return m_rows; }

    Q_INVOKABLE virtual void reload() = 0;

signals:
    void changed();

protected:
    void begin();
    void finish(QVariantList rows);
    void fail(const QString &error);

    quint64 m_generation = 0; // a newer read drops the results of older ones

private:
    bool m_loading = false;
    QString m_errorText;
    QVariantList m_rows;
};

// The top-selling products of a range ("" for all time) whose category is among the
// chosen chips (all products while no chip is chosen).
class TopSellingList : public DashboardList {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(QStringList selectedCategoryNames READ selectedCategoryNames NOTIFY
            selectedCategoryNamesChanged)

public:
    using DashboardList::DashboardList;

    QString range() const { return m_range; }
    void setRange(const QString &range);
    QStringList selectedCategoryNames() const { return m_selected; }

    void reload() override;
    // Chip 0 ("All") clears the choice; chip i adds or removes the name of category i − 1.
    Q_INVOKABLE void toggleCategoryChip(int index, bool selected, const QStringList &categoryNames);

signals:
    void rangeChanged();
    void selectedCategoryNamesChanged();

private:
    QString m_range;
    QStringList m_selected;
};

// Every product, fewest in stock first.
class InventoryList : public DashboardList {
    Q_OBJECT
    QML_ELEMENT

public:
    using DashboardList::DashboardList;
    void reload() override;
};

// Every category, highest profit first, with their number and total profit.
class CategoryList : public DashboardList {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double totalProfit READ totalProfit NOTIFY changed)

public:
    using DashboardList::DashboardList;
    double totalProfit() const { return m_totalProfit; }
    void reload() override;

    // The colour of the category at index i of the analysis.
    Q_INVOKABLE static QColor categoryColor(int index, const QColor &primary,
        const QColor &secondary, const QColor &tertiary);

private:
    double m_totalProfit = 0.0;
};

} // namespace kavorlent

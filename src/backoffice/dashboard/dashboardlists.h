#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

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

// A list of products the dashboard ranks off the user-interface thread. The read
// yields only the products' ids in order; a row's fields are read when a view
// first shows it, so a list of a whole large shop costs no more than its ids.
class ProductRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an abstract list")

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum Role {
        ProductRole = Qt::UserRole + 1, // the row's fields as dashboardProductRow gives them
    };

    using QAbstractListModel::QAbstractListModel;

    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    int count() const { return int(m_ids.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The fields of row i; empty when i is outside the list.
    Q_INVOKABLE QVariantMap rowAt(int i) const;
    Q_INVOKABLE virtual void reload() = 0;

signals:
    void changed();

protected:
    // Starts a read of the ids on a worker thread; only the newest read is kept.
    void readIds(std::function<std::vector<qint64>()> read);

private:
    void setIds(std::vector<qint64> ids, const QString &error);

    bool m_loading = false;
    QString m_errorText;
    std::vector<qint64> m_ids;
    mutable QHash<qint64, QVariantMap> m_rows; // rows read so far
    quint64 m_generation = 0;
};

// The top-selling products of a range ("" for all time) whose category is among the
// chosen chips (all products while no chip is chosen).
class TopSellingList : public ProductRowList {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(QStringList selectedCategoryNames READ selectedCategoryNames NOTIFY
            selectedCategoryNamesChanged)

public:
    using ProductRowList::ProductRowList;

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
class InventoryList : public ProductRowList {
    Q_OBJECT
    QML_ELEMENT

public:
    using ProductRowList::ProductRowList;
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
    Q_INVOKABLE static QColor categoryColor(
        int index, const QColor &primary, const QColor &secondary, const QColor &tertiary);

private:
    double m_totalProfit = 0.0;
};

} // namespace kavorlent

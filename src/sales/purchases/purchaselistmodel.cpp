/*
 * Serves a vector of shared sales to QML views as a flat list. Changes to the rows go through
 * resetRows or the begin and end calls for removal, so attached views can follow them. A record
 * from recordAt shares the row's sale and keeps it alive even after the list has been replaced.
 */
#include "purchaselistmodel.h"

#include "money.h"

#include <algorithm>

namespace kavorlent {

PurchaseListModel::PurchaseListModel(QObject *parent)
    : RecordListModel(parent)
{
}

QVariant PurchaseListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PurchaseCollection &purchase = *m_purchases[size_t(index.row())];
    switch (role) {
    case IdRole:
    case Qt::DisplayRole:
        return double(purchase.id.value());
    case StatusRole:
        return int(purchase.purchaseStatus);
    case TotalPriceRole:
        return roundToCent(purchase.totalPriceWdiscount);
    case UpdatedAtRole:
        return purchase.updatedAt.toLocalTime();
    }
    return {};
}

QHash<int, QByteArray> PurchaseListModel::roleNames() const
{
    return {
        { IdRole, "purchaseId" },
        { StatusRole, "purchaseStatus" },
        { TotalPriceRole, "totalPriceWdiscount" },
        { UpdatedAtRole, "updatedAt" },
    };
}

void PurchaseListModel::setPurchases(Purchases purchases)
{
    resetRows([&] { m_purchases = std::move(purchases); });
}

void PurchaseListModel::removePurchase(qint64 id)
{
    const auto found = std::find_if(m_purchases.begin(), m_purchases.end(),
        [id](const auto &purchase) { return purchase->id.value() == id; });
    if (found == m_purchases.end())
        return;
    // The row is worked out before the erase, which invalidates the iterator. The erase must sit
    // between the begin and end calls, or views would hold a row count that no longer fits.
    const int row = int(found - m_purchases.begin());
    beginRemoveRows(QModelIndex(), row, row);
    m_purchases.erase(found);
    endRemoveRows();
    emit countChanged();
}

PurchaseRecord *PurchaseListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    auto *record = new PurchaseRecord(m_purchases[size_t(row)]);
    // The record is created without a parent, so it is left to the QML engine's garbage collector
    // to free it.
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent

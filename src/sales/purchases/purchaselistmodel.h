#pragma once

#include "purchaserecord.h"
#include "recordlistmodel.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of sales as the purchases page shows them.
class PurchaseListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from PurchaseProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the sale's id
        StatusRole, // stored number of its PurchaseStatus
        TotalPriceRole, // totalPriceWdiscount
        UpdatedAtRole, // last change, local QDateTime
    };
    Q_ENUM(Role)

    using Purchases = std::vector<std::shared_ptr<PurchaseCollection>>;

    explicit PurchaseListModel(QObject *parent = nullptr);

    int count() const override { return int(m_purchases.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setPurchases(Purchases purchases);
    // Drops the row of the sale with this id, if any.
    void removePurchase(qint64 id);

    // The sale of a row, shared with this list; null when the row does not exist.
    Q_INVOKABLE kavorlent::PurchaseRecord *recordAt(int row) const;

private:
    Purchases m_purchases;
};

} // namespace kavorlent

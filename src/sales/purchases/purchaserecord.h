#pragma once

#include "money.h"
#include "purchasecollection.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace kavorlent {

// One sale handed to the views and dialogs, shared with the list it came from.
class PurchaseRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("sales come from PurchaseProvider")

    Q_PROPERTY(double id READ id CONSTANT)
    // The stored number of its PurchaseStatus: 1 pending, 2 inProgress, 3 paid.
    Q_PROPERTY(int purchaseStatus READ purchaseStatus CONSTANT)
    Q_PROPERTY(double discount READ discount CONSTANT)
    Q_PROPERTY(double totalPriceWdiscount READ totalPriceWdiscount CONSTANT)
    // A number, or undefined when the sale has none.
    Q_PROPERTY(QVariant amountleftTobePaid READ amountleftTobePaid CONSTANT)
    Q_PROPERTY(QVariant creditProfit READ creditProfit CONSTANT)
    // Local time.
    Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt CONSTANT)
    // The sale's lines: { name, price, quantity, picture } (picture: Base64 text or "").
    Q_PROPERTY(QVariantList lines READ lines CONSTANT)

public:
    explicit PurchaseRecord(
        std::shared_ptr<PurchaseCollection> purchase, QObject *parent = nullptr);

    const std::shared_ptr<PurchaseCollection> &purchase() const { return m_purchase; }

    double id() const { return double(m_purchase->id.value()); }
    int purchaseStatus() const { return int(m_purchase->purchaseStatus); }
    double discount() const { return roundToCent(m_purchase->discount); }
    double totalPriceWdiscount() const { return roundToCent(m_purchase->totalPriceWdiscount); }
    QVariant amountleftTobePaid() const;
    QVariant creditProfit() const;
    QDateTime createdAt() const { return m_purchase->createdAt.toLocalTime(); }
    QDateTime updatedAt() const { return m_purchase->updatedAt.toLocalTime(); }
    QVariantList lines() const;

private:
    std::shared_ptr<PurchaseCollection> m_purchase;
};

} // namespace kavorlent

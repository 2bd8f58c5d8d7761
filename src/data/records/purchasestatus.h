#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kavorlent {

// The payment state of a sale. Each value is its stored number, so the
// `purchaseStatus` field holds the number itself, never a position.
enum class PurchaseStatus : qint64 {
    pending = 1, // credit sale with nothing paid
    inProgress = 2, // credit sale partly paid
    paid = 3, // fully paid
};

// "PurchaseStatus.paid" and so on.
QString purchaseStatusName(PurchaseStatus status);

// The value whose stored number this is, or none for any other number.
std::optional<PurchaseStatus> purchaseStatusFromNumber(qint64 number);

constexpr qint64 purchaseStatusNumber(PurchaseStatus status)
{
    return static_cast<qint64>(status);
}

} // namespace kavorlent

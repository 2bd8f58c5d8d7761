/*
 * Turns a sale's status into text and checks a stored number before it becomes a status.
 */
#include "purchasestatus.h"

namespace kavorlent {

QString purchaseStatusName(PurchaseStatus status)
{
    switch (status) {
    case PurchaseStatus::pending:
        return QStringLiteral("PurchaseStatus.pending");
    case PurchaseStatus::inProgress:
        return QStringLiteral("PurchaseStatus.inProgress");
    case PurchaseStatus::paid:
        return QStringLiteral("PurchaseStatus.paid");
    }
    // Reached only for a value cast from outside the enum: 7 gives "PurchaseStatus.7".
    return QStringLiteral("PurchaseStatus.") + QString::number(static_cast<qint64>(status));
}

std::optional<PurchaseStatus> purchaseStatusFromNumber(qint64 number)
{
    // The check comes before the cast, so 0 or 4 gives none, not an unnamed status.
    switch (number) {
    case 1:
    case 2:
    case 3:
        return static_cast<PurchaseStatus>(number);
    default:
        return std::nullopt;
    }
}

} // namespace kavorlent

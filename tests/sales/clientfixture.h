#pragma once

#include "datetime.h"
#include "purchasestatus.h"

#include <QString>

namespace kavorlent::test::shop {

// A sale of a stored client written straight into the store, with `lineCount` lines: a
// credit sale on the client's account, or a sale in the client's own purchases (as the
// checkout's "associate_client" leaves it). Gives its id.
qint64 addClientSale(qint64 clientId, PurchaseStatus status, DateTime createdAt, bool onCredit,
    int lineCount = 1, double amountLeft = 0.0);

// Changes the stored client's texts and updatedAt, as another window of the shop would.
void touchClient(qint64 clientId, DateTime updatedAt, const QString &phoneNumber = QString(),
    const QString &email = QString());

} // namespace kavorlent::test::shop

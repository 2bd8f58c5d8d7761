#pragma once

#include "datetime.h"
#include "links.h"
#include "purchasestatus.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct BillingItemCollection;
struct CreditCollection;

// One sale.
struct PurchaseCollection {
    RecordId id;
    QString identifier;
    double totalAmount = 0.0;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<qint64> clientId;
    double discount = 0.0;
    double totalPriceWdiscount = 0.0;
    qint64 purchaseStatus = 0; // the stored number of a PurchaseStatus
    std::optional<double> creditProfit;
    std::optional<double> amountleftTobePaid;
    std::optional<double> profit;
    // A credit sale's amount paid at the checkout: its share of the lines' profit went to
    // their categories then, so clearing the sale gives them only the rest.
    std::optional<double> paidAtCheckout;
    ToMany<BillingItemCollection> items;
    ToOne<CreditCollection> credit;
};

} // namespace kavorlent

/*
 * Holds an invoice's totals as plain values and links it to its lines and supplier.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct BillingItemCollection;
struct Supplier;

// A supplier invoice.
struct RecepieCollection {
    RecordId id;
    std::optional<QString> name;
    double totalPrice = 0.0;
    DateTime createdAt;
    DateTime updatedAt;
    double amountPaid = 0.0;
    // Invoice lines with their own price and quantity, not Product records.
    ToMany<BillingItemCollection> products;
    ToOne<Supplier> supplier;
};

} // namespace kavorlent

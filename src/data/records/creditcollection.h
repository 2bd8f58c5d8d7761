/*
 * Carries the totals of one credit account, with links to its client and sales that load on first
 * access.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct ClientCollection;
struct PurchaseCollection;

// A client's credit account.
struct CreditCollection {
    RecordId id;
    double amount = 0.0;
    double amountPaid = 0.0;
    // A plain stored number: changing amount or amountPaid does not update it.
    double amountLeft = 0.0;
    DateTime createdAt;
    DateTime updatedAt;
    ToOne<ClientCollection> client;
    ToMany<PurchaseCollection> purchases; // backlink of PurchaseCollection::credit
};

} // namespace kavorlent

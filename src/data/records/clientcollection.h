#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct CreditCollection;
struct PurchaseCollection;

// A client.
struct ClientCollection {
    // Makes a new time-based identity text.
    ClientCollection();
    // For a record read from the store: its stored identity follows.
    explicit ClientCollection(ReadFromStore);

    RecordId id;
    QString identityForClient;
    QString fullName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> deletedAt;
    ToOne<CreditCollection> credit; // backlink of CreditCollection::client
    ToMany<PurchaseCollection> purchases;
};

} // namespace kavorlent

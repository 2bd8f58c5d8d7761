#pragma once

#include "datetime.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

// The shop's details shown on documents.
struct StoreCollection {
    RecordId id;
    std::optional<QString> storeName;
    std::optional<QString> storeAddress;
    std::optional<QString> phoneNumber;
};

} // namespace kavorlent

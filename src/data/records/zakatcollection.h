#pragma once

#include "datetime.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

// A stock batch of a product, consumed oldest first by sales.
struct ZakatCollection {
    RecordId id;
    qint64 productId = 0;
    double price = 0.0;
    qint64 quantity = 0;
    DateTime dateAdded;
    DateTime updatedAt;
};

} // namespace kavorlent

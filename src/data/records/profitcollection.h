#pragma once

#include "datetime.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

// The single record of the shop's running totals (id 1).
struct ProfitCollection {
    RecordId id;
    double sales = 0.0;
    double profit = 0.0;
    double credit = 0.0;
};

} // namespace kavorlent

#pragma once

#include "datetime.h"

#include <optional>

namespace kavorlent {

// The current time for everything that measures windows from "now". Tests fix it
// so that the ends of a window can be hit to the microsecond.
class Clock {
public:
    static DateTime now();
    // A fixed now for tests; std::nullopt returns to the system clock.
    static void setFixedNow(std::optional<DateTime> now);
};

} // namespace kavorlent

/*
 * Gives the system time in microseconds, or a fixed time while one is set.
 */
#include "clock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace kavorlent {

namespace {
// The smallest qint64 means "not fixed", so a single atomic holds both the state and the value.
constexpr qint64 noFixedNow = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixedNow { noFixedNow };
} // namespace

DateTime Clock::now()
{
    // Loaded once, so a change from another thread cannot slip in between the test and the use.
    if (const qint64 fixed = fixedNow.load(); fixed != noFixedNow)
        return DateTime::fromMicrosecondsSinceEpoch(fixed);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

void Clock::setFixedNow(std::optional<DateTime> now)
{
    fixedNow.store(now ? now->microsecondsSinceEpoch() : noFixedNow);
}

} // namespace kavorlent

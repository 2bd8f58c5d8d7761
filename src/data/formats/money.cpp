#include "money.h"

#include <cmath>

namespace kavorlent {

double roundToCent(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const double cents = std::round(amount * 100.0);
    // Beyond 2^53 cents every double is already whole: no finer step to round to.
    if (!std::isfinite(cents) || std::abs(cents) > 9007199254740992.0)
        return amount;
    const double rounded = cents / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no -0 to show as "-0.0"
}

double lineAmount(double price, qint64 quantity)
{
    return roundToCent(price * double(quantity));
}

double addMoney(double a, double b)
{
    return roundToCent(a + b);
}

bool isNothingLeft(double amountLeft)
{
    return std::abs(amountLeft) < 0.005;
}

} // namespace kavorlent

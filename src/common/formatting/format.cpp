#include "format.h"

#include "money.h"
#include "numbertext.h"

#include <cmath>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    if (!std::isfinite(value))
        return invalidFigureText();
    return plainNumberText(value);
}

double Format::lineAmount(double price, double quantity) const
{
    return roundToCent(price * quantity);
}

} // namespace kavorlent

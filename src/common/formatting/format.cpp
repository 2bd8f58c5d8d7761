#include "format.h"

#include "money.h"
#include "numbertext.h"

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    return plainNumberText(value);
}

double Format::lineAmount(double price, double quantity) const
{
    return roundToCent(price * quantity);
}

} // namespace kavorlent

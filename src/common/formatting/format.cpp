#include "format.h"

#include "numbertext.h"

#include <cmath>

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    if (!std::isfinite(value))
        return invalidFigureText();
    return plainNumberText(value);
}

} // namespace kavorlent

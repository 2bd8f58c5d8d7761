#include "format.h"

#include "numbertext.h"

namespace kavorlent {

QString Format::plainNumber(double value) const
{
    return plainNumberText(value);
}

} // namespace kavorlent

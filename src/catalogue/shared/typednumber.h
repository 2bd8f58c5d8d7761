#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace kavorlent {

// Numbers typed into the forms, read the same way in every language: a point as the
// decimal separator, an optional sign and exponent, blanks around them ignored.
// None for anything else, also for "nan", "inf" and values beyond a 64-bit real.
std::optional<double> parseTypedDecimal(QStringView text);
// A whole number of the same form without point or exponent; none when it does not
// fit 64 bits.
std::optional<qint64> parseTypedWholeNumber(QStringView text);

} // namespace kavorlent

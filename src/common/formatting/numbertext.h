#pragma once

#include "money.h"

#include <QString>

namespace kavorlent {

// The shop's plain text of a 64-bit real: whole values keep ".0" (150.0), others
// the shortest text that reads back to the same value, exponent form from 1e21
// and below 1e-6 in magnitude ("1e+21", "1e-7").
QString plainNumberText(double value);
// What the views show in place of a figure that is not a finite number (a damaged store).
QString invalidFigureText();
// The text a view or a document shows for an amount: plainNumberText of its whole cents (a
// figure stored with binary leftovers, 105.89999999999999, shows as the 105.9 it counts as),
// or invalidFigureText() when the figure is not finite.
QString moneyText(double value);
// What a money field says under a typed amount that readTypedAmount refused for a fault every
// field shares: not a number, a comma for the point, beyond the shop's bound, beyond cents.
// Empty for an amount, and for an empty or negative one, whose words belong to each field.
// English words serve the pages that are shown in English in every language.
enum class FaultWording { LookedUp, English };
QString typedAmountFaultText(TypedAmount outcome, FaultWording wording = FaultWording::LookedUp);

} // namespace kavorlent

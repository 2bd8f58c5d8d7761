#pragma once

#include <QtGlobal>

namespace kavorlent {

// Amounts are doubles, but the shop counts in cents: a figure that is shown or
// written is the nearest double to a whole number of cents, and two amounts are the
// same when they differ by less than half a cent.

// The nearest whole number of cents; a value that is not finite stays as it is.
double roundToCent(double amount);
// price x quantity as money: 3.53 x 30 is 105.9, not 105.89999999999999.
double lineAmount(double price, qint64 quantity);
// a + b as money, for running totals.
double addMoney(double a, double b);
// Less than half a cent from 0: what a settled account or sale has left.
bool isNothingLeft(double amountLeft);

} // namespace kavorlent

#pragma once

#include <QStringView>
#include <QtGlobal>

namespace kavorlent {

// Amounts are doubles, but the shop counts in cents: a figure that is shown or
// written is the nearest double to a whole number of cents, and two amounts are the
// same when they differ by less than half a cent. Every sum, difference and share of
// money goes through the functions below, never through a raw + or -: 3.10 + 2.80
// must be 5.9, not 5.8999999999999995.

// The largest amount (price, payment, total, nissab) a shop takes.
inline constexpr double maximumAmount = 1e12;

// The nearest whole number of cents; a value that is not finite stays as it is.
double roundToCent(double amount);
// price x quantity as money: 3.53 x 30 is 105.9, not 105.89999999999999.
double lineAmount(double price, qint64 quantity);
// a + b as money, for running totals.
double addMoney(double a, double b);
// a - b as money, for rests and figures taken back.
double subtractMoney(double a, double b);
// Less than half a cent from 0: what a settled account or sale has left.
bool isNothingLeft(double amountLeft);
// Finite and already a whole number of cents (as every stored figure must be).
bool isWholeCents(double amount);

// What became of a typed amount. Every money field reads its text through
// readTypedAmount, so one rule holds in all of them: a point before the decimals, in
// every language; at most two decimals (a value that is not a whole number of cents
// is refused, never rounded behind the user's back); from 0 to maximumAmount.
enum class TypedAmount {
    Amount, // read: `amount` holds it
    Empty, // nothing but blanks
    NotANumber, // also "nan", "inf" and "3.102.80"
    CommaForPoint, // a number once its comma is a point: "1,5"
    Negative,
    AboveMaximum, // also a number too large for a double: "1e400"
    BeyondCents, // more than two decimals
};
struct AmountReading {
    TypedAmount outcome = TypedAmount::Empty;
    double amount = 0.0;
};
AmountReading readTypedAmount(QStringView text);

} // namespace kavorlent

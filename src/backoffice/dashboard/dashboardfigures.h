#pragma once

#include "purchasecollection.h"

#include <QString>

namespace kavorlent {

// Sales, realised profit and credit of a set of sales.
struct PeriodFigures {
    qint64 count = 0;
    double sales = 0.0;
    double profit = 0.0;
    double credit = 0.0;
};

// Adds one sale of the current window: the cash received on it (the amount less
// what is left to pay), its profit in proportion to what was paid, and what is owed.
void addPeriodPurchase(PeriodFigures &figures, const PurchaseCollection &sale);
// Adds one sale of the previous window: as above, but the sales figure takes the
// whole amount of the sale.
void addPreviousPeriodPurchase(PeriodFigures &figures, const PurchaseCollection &sale);

// The change from previous to current in percent of the previous value's
// magnitude; current × 100 when previous is 0. Always a magnitude.
double percentChange(double previous, double current);
// The change between two counts in percent of the current count; previous × 100
// when the current count is 0.
double countPercentChange(double previous, double current);
// The integer part of a percentage as shown on a stat card ("12" for 12.7). Values
// too large for any integer keep all their digits; infinity shows "∞", NaN "0".
QString percentText(double percent);

} // namespace kavorlent

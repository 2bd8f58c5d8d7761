/*
 * Adds sales one at a time to running period figures and turns pairs of figures into the
 * percentages and text a stat card shows. The sums go through the money helpers, while the
 * percentage functions use plain doubles and return magnitudes, so a fall and a rise of the same
 * size look alike. Nothing is kept between calls; the totals live in the struct the caller passes
 * in.
 */
#include "dashboardfigures.h"

#include "money.h"

#include <cmath>

namespace kavorlent {

void addPeriodPurchase(PeriodFigures &figures, const PurchaseCollection &sale)
{
    // Figures stored with binary leftovers count as the cents they show.
    const double total = roundToCent(sale.totalPriceWdiscount);
    // A sale with no amount left recorded counts as owing 0.
    const double left = roundToCent(sale.amountleftTobePaid.value_or(0.0));
    ++figures.count;
    figures.sales = addMoney(figures.sales, subtractMoney(total, left));
    if (isNothingLeft(left)) {
        figures.profit = addMoney(figures.profit, sale.profit.value_or(0.0));
    } else if (total + left > 0.0) {
        const double profit = sale.profit ? *sale.profit : sale.creditProfit.value_or(0.0);
        figures.profit = addMoney(figures.profit, profit * (total - left) / (total + left));
    }
    figures.credit = addMoney(figures.credit, left);
}

void addPreviousPeriodPurchase(PeriodFigures &figures, const PurchaseCollection &sale)
{
    const double before = figures.sales;
    addPeriodPurchase(figures, sale);
    // Replaces only the sales figure, starting from its value before the call; count, profit and
    // credit keep what addPeriodPurchase added.
    figures.sales = addMoney(before, sale.totalPriceWdiscount);
}

double percentChange(double previous, double current)
{
    if (previous == 0.0)
        return std::fabs(current * 100.0);
    return std::fabs(current - previous) / std::fabs(previous) * 100.0;
}

double countPercentChange(double previous, double current)
{
    if (current == 0.0)
        return std::fabs(previous * 100.0);
    // Divides by the current count: from 8 to 10 gives 2 / 10, so 20, where percentChange would
    // give 25.
    return std::fabs(previous - current) / std::fabs(current) * 100.0;
}

QString percentText(double percent)
{
    if (std::isnan(percent))
        return QStringLiteral("0");
    if (std::isinf(percent))
        return percent > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    // Formatting the truncated real never converts it to an integer type, so no
    // magnitude can overflow.
    QString text = QString::number(std::trunc(percent), 'f', 0);
    // Truncating -0.4 leaves a negative zero, which prints with its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace kavorlent

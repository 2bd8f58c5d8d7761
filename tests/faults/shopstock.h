#pragma once

#include <QString>

// What the sale stream stocks its shop with, so the checks know what it started from.
// Prices are whole quarters: every sum over the sales is then exact.
namespace kavorlent::faults {

inline constexpr int stockedProducts = 6;
inline constexpr int clientsWithAccounts = 3;
inline constexpr qint64 initialStock = 1000000;

inline QString productName(int i)
{
    return QStringLiteral("Product %1").arg(i + 1);
}
inline QString productCode(int i)
{
    return QStringLiteral("61300000%1").arg(i + 1);
}
inline double buyingPrice(int i)
{
    return 10.0 + 2.25 * i;
}
inline double sellingPrice(int i)
{
    return buyingPrice(i) + 1.5 + 0.75 * i;
}

} // namespace kavorlent::faults

#pragma once

#include "money.h"
#include "storeerror.h"

#include <QtGlobal>

#include <cmath>
#include <initializer_list>

namespace kavorlent {

// What a shop's figures can be. Amounts (prices, payments, totals, the nissab) run from 0 to
// maximumAmount (money.h); quantities stay within maximumQuantity either way, where every whole
// number is still exact as a 64-bit real, so price x quantity and every sum of them stay finite.
inline constexpr qint64 maximumQuantity = qint64(1) << 53;

inline bool isShopAmount(double value)
{
    return std::isfinite(value) && value >= 0.0 && value <= maximumAmount;
}

inline bool isShopQuantity(qint64 value)
{
    return value >= -maximumQuantity && value <= maximumQuantity;
}

// Every figure a change is about to write: a NaN or an infinity written once would stay in the
// running totals for ever, so the whole change is refused instead.
inline void requireFiniteFigures(std::initializer_list<double> figures)
{
    for (double figure : figures) {
        if (!std::isfinite(figure))
            throw StoreError(QStringLiteral(
                "A figure of this change is beyond what a number can hold; nothing was saved."));
    }
}

} // namespace kavorlent

#pragma once

#include "datetime.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavorlent {

// The ids of the top-selling products, in the order of
// ProductRepository::findTopSellingProducts for the range at `now`, keeping only
// the products whose category is named in `categoryNames` (all when it is empty).
// Reads only the fields the ranking needs; the parsed profit histories are kept
// while the store has not been written to. Throws as findTopSellingProducts.
std::vector<qint64> topSellingProductIds(
    const std::optional<QString> &range, const QStringList &categoryNames, DateTime now);

// Parses the profit histories of the store as it is now, unless they are kept
// already, so that a range chosen next is ranked at once. Throws StoreError.
void prepareProfitHistories();

// The ids of every product, fewest in stock first; equal quantities in the order of
// ProductRepository::getAll.
std::vector<qint64> productIdsByQuantity();

} // namespace kavorlent

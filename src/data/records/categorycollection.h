#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct Product;

// A product category.
struct CategoryCollection {
    RecordId id;
    QString name;
    DateTime createdAt;
    DateTime updatedAt;
    std::optional<double> categoryProfit;
    ToMany<Product> products; // backlink of Product::category
};

} // namespace kavorlent

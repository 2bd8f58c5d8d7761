/*
 * Describes one catalogue item, with its stock, prices and profit as plain values and its category
 * and supplier as links loaded on first access.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct CategoryCollection;
struct Supplier;

// A catalogue product.
struct Product {
    RecordId id;
    QString name;
    std::optional<QString> description;
    qint64 quantity = 0;
    double priceBought = 0.0;
    double priceSelling = 0.0;
    // Text kept apart from the supplier link: setting one leaves the other as it was.
    QString supplierName;
    DateTime dateAdded;
    DateTime updatedAt;
    std::optional<QString> picture;
    QString barCode;
    double profit = 0.0;
    std::optional<QString> profitHistory;
    ToOne<CategoryCollection> category;
    ToOne<Supplier> supplier;
};

} // namespace kavorlent

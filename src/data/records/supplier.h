/*
 * Keeps one supplier's contact details and a link to its products.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct Product;

// A supplier.
struct Supplier {
    // Must be assigned before a product saves its link to this supplier, or that save throws
    // StoreError.
    RecordId id;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    QString phonenumber;
    DateTime createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<DateTime> deletedAt;
    std::optional<QString> picture;
    ToMany<Product> products; // backlink of Product::supplier
};

} // namespace kavorlent

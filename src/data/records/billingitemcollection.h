#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct Product;

// One line of a sale, of a supplier invoice or of a stock intake.
struct BillingItemCollection {
    RecordId id;
    QString name;
    double price = 0.0;
    DateTime dateAdded;
    DateTime updatedAt;
    qint64 quantity = 0;
    qint64 productId = 0;
    QString barCode;
    // The profit this sale line has booked on its product and category so far, so that
    // deleting the sale takes back exactly that; empty on other lines and on sale lines
    // stored before it was kept.
    std::optional<double> profit;
    ToOne<Product> product;
};

} // namespace kavorlent

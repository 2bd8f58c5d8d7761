#pragma once

#include "repository.h"

#include <optional>

namespace kavorlent {

// Catalogue products.
class ProductRepository : public Repository<Product> {
public:
    using Repository::Repository;

    // Saves the product, then its `supplier` link and its `category` link; gives
    // the same product, now holding its id.
    Product &add(Product &product) const;
    // Saves the `category` link, then the `supplier` link, then the product. Links
    // left unchanged write nothing.
    void update(Product &product) const;
    // Its `category` link loads on first access.
    std::optional<Product> getById(qint64 id) const;
    // The first product whose `barCode` equals the text exactly, letter case included.
    std::optional<Product> getByBarcode(const QString &barCode) const;
    // The product with the latest `dateAdded`.
    std::optional<Product> getLatest() const;
    // Latest `updatedAt` first. Each product's `supplier` link loads on first access.
    QList<Product> getAll() const;
    qint64 count() const;
    // Every product, highest `profit` first, when the range is none. Otherwise the
    // products sold within the range ("day", "week", "month" or "year", up to now),
    // ranked by the profit of the first history entry inside it, highest first.
    // Throws std::invalid_argument for another key, FormatError for an unreadable
    // `profitHistory`.
    QList<Product> findTopSellingProducts(const std::optional<QString> &range) const;
    // Where a top-selling range begins, given now. Throws std::invalid_argument for
    // another key than "day", "week", "month" or "year".
    static DateTime topSellingRangeStart(const QString &range, DateTime now);
};

} // namespace kavorlent

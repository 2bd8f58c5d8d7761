#pragma once

#include "repository.h"

namespace kavorlent {

// Product categories.
class CategoryRepository : public Repository<CategoryCollection> {
public:
    using Repository::Repository;

    void add(CategoryCollection &category) const;
    void update(CategoryCollection &category) const;
    // Deletes the record with the category's id (nothing when absent); its
    // products lose their category.
    void remove(const CategoryCollection &category) const;
    // Highest `categoryProfit` first; categories without one last.
    QList<CategoryCollection> getAll() const;
};

} // namespace kavorlent

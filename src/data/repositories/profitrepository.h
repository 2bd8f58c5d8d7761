#pragma once

#include "repository.h"

#include <optional>

namespace kavorlent {

// The shop's running totals: one record, id 1.
class ProfitRepository : public Repository<ProfitCollection> {
public:
    using Repository::Repository;

    void add(ProfitCollection &totals) const;
    void update(ProfitCollection &totals) const { add(totals); }
    QList<ProfitCollection> getAll() const;
    // The record with id 1, or none.
    std::optional<ProfitCollection> getTotals() const;
};

} // namespace kavorlent

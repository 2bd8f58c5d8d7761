#pragma once

#include "repository.h"

namespace kavorlent {

// The shop's details.
class StoreInfoRepository : public Repository<StoreCollection> {
public:
    using Repository::Repository;

    void add(StoreCollection &shop) const;
    void update(StoreCollection &shop) const { add(shop); }
    // In ascending id.
    QList<StoreCollection> getAll() const;
};

} // namespace kavorlent

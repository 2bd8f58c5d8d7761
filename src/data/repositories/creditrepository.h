#pragma once

#include "repository.h"

#include <optional>

namespace kavorlent {

// Client credit accounts.
class CreditRepository : public Repository<CreditCollection> {
public:
    using Repository::Repository;

    // Saves the account, then its `client` link.
    void add(CreditCollection &account) const;
    // Saves the account, its `client` link and its `purchases` link, together.
    void update(CreditCollection &account) const;
    std::optional<CreditCollection> getById(qint64 id) const;
};

} // namespace kavorlent

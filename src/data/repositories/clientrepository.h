#pragma once

#include "repository.h"

#include <optional>

namespace kavorlent {

// Clients.
class ClientRepository : public Repository<ClientCollection> {
public:
    using Repository::Repository;

    // Saves the client; a new one receives its id.
    void add(ClientCollection &client) const;
    // Saves the client, then its `purchases` link.
    void saveWithLinks(ClientCollection &client) const;
    std::optional<ClientCollection> getById(qint64 id) const;
    // Latest `createdAt` first. Each client's `credit` link loads on first access.
    QList<ClientCollection> getAll() const;
    qint64 count() const;
};

} // namespace kavorlent

/*
 * Writes go through a transaction and reads straight to the collection or a sorted query.
 */
#include "clientrepository.h"

namespace kavorlent {

void ClientRepository::add(ClientCollection &client) const
{
    write([&] { collection().put(client); });
}

void ClientRepository::saveWithLinks(ClientCollection &client) const
{
    // Both steps share one transaction, so a failed link save does not leave the client stored
    // without its purchases.
    write([&] {
        collection().put(client);
        client.purchases.save();
    });
}

std::optional<ClientCollection> ClientRepository::getById(qint64 id) const
{
    return collection().get(id);
}

QList<ClientCollection> ClientRepository::getAll() const
{
    return ClientQuery(database()).sortByCreatedAtDesc().findAll();
}

qint64 ClientRepository::count() const
{
    return collection().count();
}

} // namespace kavorlent

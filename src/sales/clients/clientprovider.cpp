/*
 * Fetches clients from the store for two list models, the paged list and the search results, and
 * hands back the number of records that could not be read. Each list gets its own shared copies,
 * so a client shown in both exists twice, and a changed client has to be refreshed in both.
 */
#include "clientprovider.h"

#include "queries.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QPointer>

namespace kavorlent {

namespace {

ClientListModel::Clients toShared(QList<ClientCollection> found)
{
    ClientListModel::Clients clients;
    clients.reserve(size_t(found.size()));
    for (ClientCollection &client : found)
        clients.push_back(std::make_shared<ClientCollection>(std::move(client)));
    return clients;
}

} // namespace

ClientProvider::ClientProvider(QObject *parent)
    : PagedProvider(pageSize, parent)
{
}

ClientProvider *ClientProvider::instance()
{
    // The application object owns the provider and deletes it as its child; the QPointer then
    // turns null instead of dangling.
    static QPointer<ClientProvider> provider;
    if (!provider)
        provider = new ClientProvider(QCoreApplication::instance());
    return provider;
}

ClientProvider *ClientProvider::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine could take ownership of an object that already has an owner.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

int ClientProvider::replaceList(int limit)
{
    // The limit counts rows and fetchPage takes pages: 24 / 12 gives page 2, which asks the store
    // for 24 rows again.
    auto found = fetchPage(limit / pageSize);
    // The damaged sales of the listed clients' accounts are counted with the clients.
    return found.unreadable + m_clients.setClients(toShared(std::move(found.records)));
}

int ClientProvider::replaceSearchResults(const QString &text)
{
    auto found = findClients(text);
    return found.unreadable + m_searchResults.setClients(toShared(std::move(found.records)));
}

ReadableRecords<ClientCollection> ClientProvider::fetchPage(int pageNumber)
{
    return ClientQuery().sortByUpdatedAtDesc().limit(pageNumber * pageSize).findReadable();
}

ReadableRecords<ClientCollection> ClientProvider::findClients(const QString &text)
{
    return ClientQuery()
        .fullNameContains(text, Qt::CaseInsensitive)
        .or_()
        .phoneNumberContains(text, Qt::CaseInsensitive)
        .or_()
        .emailContains(text)
        .findReadable();
}

void ClientProvider::refreshClient(const ClientCollection &stored)
{
    m_clients.refresh(stored);
    m_searchResults.refresh(stored);
}

void ClientProvider::setModelsLoading(bool loading)
{
    m_clients.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

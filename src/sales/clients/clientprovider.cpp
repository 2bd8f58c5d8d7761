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
    static QPointer<ClientProvider> provider;
    if (!provider)
        provider = new ClientProvider(QCoreApplication::instance());
    return provider;
}

ClientProvider *ClientProvider::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void ClientProvider::replaceList(int limit)
{
    m_clients.setClients(fetchPage(limit / pageSize));
}

void ClientProvider::replaceSearchResults(const QString &text)
{
    m_searchResults.setClients(findClients(text));
}

ClientListModel::Clients ClientProvider::fetchPage(int pageNumber)
{
    return toShared(ClientQuery().sortByUpdatedAtDesc().limit(pageNumber * pageSize).findAll());
}

ClientListModel::Clients ClientProvider::findClients(const QString &text)
{
    return toShared(ClientQuery()
                        .fullNameContains(text, Qt::CaseInsensitive)
                        .or_()
                        .phoneNumberContains(text, Qt::CaseInsensitive)
                        .or_()
                        .emailContains(text)
                        .findAll());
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

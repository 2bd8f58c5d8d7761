#include "clientprovider.h"

#include "queries.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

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
    : QObject(parent)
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

void ClientProvider::setLoadDelay(int milliseconds)
{
    milliseconds = qMax(0, milliseconds);
    if (m_loadDelay == milliseconds)
        return;
    m_loadDelay = milliseconds;
    emit loadDelayChanged();
}

void ClientProvider::loadPage(bool nextPage)
{
    m_loading = true;
    setModelsLoading(true);
    m_page = nextPage ? m_page + 1 : 1;
    const int pageNumber = m_page;
    QTimer::singleShot(m_loadDelay, this, [this, pageNumber] {
        try {
            m_clients.setClients(fetchPage(pageNumber));
        } catch (const StoreError &error) {
            // The list stays as it was, and so does the waiting indicator.
            qWarning().noquote() << "could not load the clients:" << error.message();
            return;
        }
        finish();
    });
}

void ClientProvider::search(const QString &text)
{
    m_loading = true;
    setModelsLoading(true);
    try {
        m_searchResults.setClients(findClients(text));
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not search the clients:" << error.message();
        return;
    }
    finish();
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

void ClientProvider::refreshClient(qint64 id)
{
    m_clients.refresh(id);
    m_searchResults.refresh(id);
}

void ClientProvider::setModelsLoading(bool loading)
{
    m_clients.setLoading(loading);
    m_searchResults.setLoading(loading);
}

void ClientProvider::finish()
{
    m_loading = false;
    setModelsLoading(false);
    emit changed();
}

} // namespace kavorlent

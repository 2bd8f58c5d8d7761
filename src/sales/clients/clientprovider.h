#pragma once

#include "clientlistmodel.h"
#include "pagedprovider.h"
#include "query.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The paged client list of the clients page, twelve a page, most recently updated first,
// and the results of a search over full name, phone number and e-mail, ignoring case.
class ClientProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::ClientListModel *clients READ clients CONSTANT)
    Q_PROPERTY(kavorlent::ClientListModel *searchResults READ searchResults CONSTANT)

public:
    static constexpr int pageSize = 12;

    // Not default-constructible, so that QML takes the one instance from create().
    explicit ClientProvider(QObject *parent);

    static ClientProvider *instance();
    static ClientProvider *create(QQmlEngine *, QJSEngine *);

    ClientListModel *clients() { return &m_clients; }
    ClientListModel *searchResults() { return &m_searchResults; }
    // The first pageNumber × 12 clients, most recently updated first, passing over damaged
    // ones. Throws StoreError.
    static ReadableRecords<ClientCollection> fetchPage(int pageNumber);
    // The clients whose full name, phone number or e-mail contains the text, any case,
    // passing over damaged ones. Throws StoreError.
    static ReadableRecords<ClientCollection> findClients(const QString &text);

    // The rows of both lists that show this client take its stored fields (after an edit,
    // or a form's read of it), so neither list keeps an older copy.
    void refreshClient(const ClientCollection &stored);

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    ClientListModel m_clients;
    ClientListModel m_searchResults;
};

} // namespace kavorlent

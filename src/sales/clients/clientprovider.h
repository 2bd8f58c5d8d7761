#pragma once

#include "clientlistmodel.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The paged client list of the clients page, twelve a page, most recently updated first,
// and the results of a search over full name, phone number and e-mail, ignoring case.
// `isLoading` is set quietly when work starts and `changed` is emitted once when it ends,
// so views built while work runs show the waiting indicator.
class ClientProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::ClientListModel *clients READ clients CONSTANT)
    Q_PROPERTY(kavorlent::ClientListModel *searchResults READ searchResults CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // The wait before a paged load, in milliseconds; tests shorten it.
    Q_PROPERTY(int loadDelay READ loadDelay WRITE setLoadDelay NOTIFY loadDelayChanged)

public:
    static constexpr int pageSize = 12;
    static constexpr int defaultLoadDelay = 1000;

    // Not default-constructible, so that QML takes the one instance from create().
    explicit ClientProvider(QObject *parent);

    static ClientProvider *instance();
    static ClientProvider *create(QQmlEngine *, QJSEngine *);

    ClientListModel *clients() { return &m_clients; }
    ClientListModel *searchResults() { return &m_searchResults; }
    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    int loadDelay() const { return m_loadDelay; }
    void setLoadDelay(int milliseconds);

    // Loads page 1, or the next page; the list is replaced when the wait is over. Loads
    // are not serialised: whichever finishes last leaves its list.
    Q_INVOKABLE void loadPage(bool nextPage = false);
    // Fills the search results with every client that matches the text.
    Q_INVOKABLE void search(const QString &text);

    // The first pageNumber × 12 clients, most recently updated first. Throws StoreError.
    static ClientListModel::Clients fetchPage(int pageNumber);
    // The clients whose full name, phone number or e-mail contains the text, any case.
    // Throws StoreError.
    static ClientListModel::Clients findClients(const QString &text);

    // Redraws the rows that show the client with this id (after an edit).
    void refreshClient(qint64 id);

signals:
    void changed();
    void loadDelayChanged();

private:
    void setModelsLoading(bool loading);
    void finish();

    ClientListModel m_clients;
    ClientListModel m_searchResults;
    int m_page = 1;
    bool m_loading = false;
    int m_loadDelay = defaultLoadDelay;
};

} // namespace kavorlent

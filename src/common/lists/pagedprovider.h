#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace kavorlent {

// The paged list of a list page's state holder: a load waits a moment, then reads the
// first page-number × pageSize records again from the start; a search reads every match
// at once. `isLoading` tells its own change when work starts and ends; `changed` is
// emitted once when it ends, so the list pages rebuild once per load. A load or search
// that cannot read the store ends too, keeping why in listError or searchError, which the
// page shows where its rows would be: a failed read never passes for an empty shop. A
// record whose own bytes are damaged does not stop the read: the list holds the others, and
// listUnreadable or searchUnreadable says how many could not be read.
// Loads are not serialised: whichever finishes last leaves its list.
class PagedProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The wait before a paged load, in milliseconds; tests shorten it.
    Q_PROPERTY(int loadDelay READ loadDelay WRITE setLoadDelay NOTIFY loadDelayChanged)
    // Why the page's last write (a payment, a deletion, a sale) was not stored, as the
    // store said it (not a translation key); empty after one that was.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    // Why the last load (or search) could not read the store, as the store said it; empty
    // after one that could.
    Q_PROPERTY(QString listError READ listError NOTIFY changed)
    Q_PROPERTY(QString searchError READ searchError NOTIFY changed)
    // How many records the last load (or search) passed over because their own bytes are
    // damaged; a damaged record keeps its place in the pages.
    Q_PROPERTY(int listUnreadable READ listUnreadable NOTIFY unreadableChanged)
    Q_PROPERTY(int searchUnreadable READ searchUnreadable NOTIFY unreadableChanged)

public:
    static constexpr int defaultLoadDelay = 1000;

    explicit PagedProvider(int pageSize, QObject *parent = nullptr);

    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    int loadDelay() const { return m_loadDelay; }
    QString lastError() const { return m_lastError; }
    QString listError() const { return m_listError; }
    QString searchError() const { return m_searchError; }
    int listUnreadable() const { return m_listUnreadable; }
    int searchUnreadable() const { return m_searchUnreadable; }
    void setLoadDelay(int milliseconds);

    // Loads page 1, or the next page; the list is replaced when the wait is over.
    Q_INVOKABLE void loadPage(bool nextPage = false);
    // Fills the search results with every record that matches the text (as typed).
    Q_INVOKABLE void search(const QString &text);
    // Runs the last search again, when there was one, so that results shown after a save
    // are what the store holds now.
    Q_INVOKABLE void searchAgain();

signals:
    void changed();
    void isLoadingChanged();
    void loadDelayChanged();
    void lastErrorChanged();
    void unreadableChanged();

protected:
    // Keeps the outcome of a write: the store's message, or empty when it was stored.
    void setLastError(const QString &message);
    // Called as a load starts, before its wait.
    virtual void pageLoadStarting(bool nextPage) { Q_UNUSED(nextPage) }
    // Reads the first `limit` records and makes them the list; gives how many of them could
    // not be read (damaged records, left out). Throws on a failed read (then the list stays
    // as it was).
    virtual int replaceList(int limit) = 0;
    // Reads the matches of `text` and makes them the search results; gives and throws
    // likewise.
    virtual int replaceSearchResults(const QString &text) = 0;
    // For lists that read more or again outside a load or search.
    void setListUnreadable(int count);
    void setSearchUnreadable(int count);
    // Tells the list models whether work runs; a holder without any has nothing to do.
    virtual void setModelsLoading(bool loading) { Q_UNUSED(loading) }

private:
    void setLoading(bool loading);
    void finish();

    const int m_pageSize;
    int m_page = 1;
    bool m_loading = false;
    int m_loadDelay = defaultLoadDelay;
    QString m_lastError;
    QString m_listError;
    QString m_searchError;
    int m_listUnreadable = 0;
    int m_searchUnreadable = 0;
    std::optional<QString> m_lastSearch;
};

} // namespace kavorlent

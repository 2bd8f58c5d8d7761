#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QString>

namespace kavorlent {

// The paged list of the sales and credit pages' holders: a load waits a moment, then
// reads the first page-number × pageSize records again from the start; a search reads
// every match at once. `isLoading` is set quietly when work starts and `changed` is
// emitted once when it ends, so a view built meanwhile shows the waiting indicator.
class LedgerProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // The wait before a paged load, in milliseconds; tests shorten it.
    Q_PROPERTY(int loadDelay READ loadDelay WRITE setLoadDelay NOTIFY loadDelayChanged)

public:
    static constexpr int pageSize = 10;
    static constexpr int defaultLoadDelay = 1000;

    explicit LedgerProvider(QObject *parent = nullptr);

    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    int loadDelay() const { return m_loadDelay; }
    void setLoadDelay(int milliseconds);

    // Loads page 1, or the next page; the list is replaced when the wait is over.
    // Loads are not serialised: whichever finishes last leaves its list.
    Q_INVOKABLE void loadPage(bool nextPage = false);
    // Fills the search results with every record that matches the text.
    Q_INVOKABLE void search(const QString &text);

    // The text read as a whole number, 0 when it is not one.
    static qint64 searchNumber(const QString &text);

signals:
    void changed();
    void loadDelayChanged();

protected:
    // Reads the first `limit` records into the list. Throws on a failed read (then
    // the list stays as it was).
    virtual void replaceList(int limit) = 0;
    // Reads the matches of `text` into the search results; throws likewise.
    virtual void replaceSearchResults(const QString &text) = 0;
    // Tells the list models whether work runs.
    virtual void setModelsLoading(bool loading) = 0;

private:
    void finish();

    int m_page = 1;
    bool m_loading = false;
    int m_loadDelay = defaultLoadDelay;
};

// What the lists of the sales and credit pages share: their holder's `loading` flag
// and the row count as a property.
class LedgerListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit LedgerListModel(QObject *parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);
    virtual int count() const = 0;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

signals:
    void loadingChanged();
    void countChanged();

protected:
    // Replaces every row, for the subclasses' setters.
    template<class Assign> void resetRows(Assign assign)
    {
        const int before = count();
        beginResetModel();
        assign();
        endResetModel();
        if (count() != before)
            emit countChanged();
    }

private:
    bool m_loading = false;
};

} // namespace kavorlent

/*
 * Drives the loading of a paged list and of a search, while subclasses supply the queries. A list
 * load waits on a timer, a search runs at once, and both end in finish. Each keeps its own error
 * and unreadable count, but they share one loading flag.
 */
#include "pagedprovider.h"

#include "commonlog.h"
#include "lasterror.h"

#include <QDebug>
#include <QTimer>

#include <exception>

namespace kavorlent {

PagedProvider::PagedProvider(int pageSize, QObject *parent)
    : QObject(parent)
    , m_pageSize(pageSize)
{
}

void PagedProvider::setLoadDelay(int milliseconds)
{
    // A negative delay counts as 0.
    milliseconds = qMax(0, milliseconds);
    if (m_loadDelay == milliseconds)
        return;
    m_loadDelay = milliseconds;
    emit loadDelayChanged();
}

void PagedProvider::setLastError(const QString &message)
{
    replaceLastError(this, m_lastError, message, &PagedProvider::lastErrorChanged);
}

void PagedProvider::loadPage(bool nextPage)
{
    pageLoadStarting(nextPage);
    setLoading(true);
    m_page = nextPage ? m_page + 1 : 1;
    // With 12 a page, going from page 2 to page 3 asks for 36 records, the earlier pages included.
    const int limit = m_page * m_pageSize;
    // Even with a delay of 0 this runs after loadPage has returned. Passing this as context drops
    // the call if the provider is destroyed first, and the limit is copied, so a later loadPage
    // does not alter it.
    QTimer::singleShot(m_loadDelay, this, [this, limit] {
        try {
            // If replaceList throws, the earlier unreadable count stays, matching the list that
            // stays.
            setListUnreadable(replaceList(limit));
            m_listError.clear();
        } catch (const std::exception &error) {
            // The list stays as it was, under the reason.
            qCWarning(lcCommon).noquote()
                << metaObject()->className() << "could not load:" << error.what();
            m_listError = QString::fromUtf8(error.what());
        }
        finish();
    });
}

void PagedProvider::search(const QString &text)
{
    // The text is kept before the query runs, so searchAgain can repeat a search that failed.
    m_lastSearch = text;
    setLoading(true);
    try {
        setSearchUnreadable(replaceSearchResults(text));
        m_searchError.clear();
    } catch (const std::exception &error) {
        qCWarning(lcCommon).noquote()
            << metaObject()->className() << "could not search:" << error.what();
        m_searchError = QString::fromUtf8(error.what());
    }
    finish();
}

void PagedProvider::searchAgain()
{
    // Nothing happens before the first search; an empty text that was searched for does count as
    // one.
    if (m_lastSearch)
        search(*m_lastSearch);
}

void PagedProvider::setListUnreadable(int count)
{
    if (m_listUnreadable == count)
        return;
    m_listUnreadable = count;
    emit unreadableChanged();
}

void PagedProvider::setSearchUnreadable(int count)
{
    if (m_searchUnreadable == count)
        return;
    m_searchUnreadable = count;
    emit unreadableChanged();
}

void PagedProvider::setLoading(bool loading)
{
    const bool changes = m_loading != loading;
    m_loading = loading;
    // The models are told on every call, while the provider's own signal needs a real change.
    setModelsLoading(loading);
    if (changes)
        emit isLoadingChanged();
}

void PagedProvider::finish()
{
    // Loading ends before changed() goes out, so its receivers find the flag already down.
    setLoading(false);
    emit changed();
}

} // namespace kavorlent

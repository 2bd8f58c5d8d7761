#include "pagedprovider.h"

#include "commonlog.h"
#include "lasterror.h"

#include <QDebug>
#include <QTimer>

#include <exception>

namespace kavorlent {

PagedProvider::PagedProvider(int pageSize, OnFailure onFailure, QObject *parent)
    : QObject(parent)
    , m_pageSize(pageSize)
    , m_onFailure(onFailure)
{
}

void PagedProvider::setLoadDelay(int milliseconds)
{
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
    const int limit = m_page * m_pageSize;
    QTimer::singleShot(m_loadDelay, this, [this, limit] {
        try {
            replaceList(limit);
        } catch (const std::exception &error) {
            // The lists stay as they were.
            qCWarning(lcCommon).noquote()
                << metaObject()->className() << "could not load:" << error.what();
            if (m_onFailure == OnFailure::KeepWaiting)
                return;
        }
        finish();
    });
}

void PagedProvider::search(const QString &text)
{
    setLoading(true);
    try {
        replaceSearchResults(text);
    } catch (const std::exception &error) {
        qCWarning(lcCommon).noquote()
            << metaObject()->className() << "could not search:" << error.what();
        if (m_onFailure == OnFailure::KeepWaiting)
            return;
    }
    finish();
}

void PagedProvider::setLoading(bool loading)
{
    const bool changes = m_loading != loading;
    m_loading = loading;
    setModelsLoading(loading);
    if (changes)
        emit isLoadingChanged();
}

void PagedProvider::finish()
{
    setLoading(false);
    emit changed();
}

} // namespace kavorlent

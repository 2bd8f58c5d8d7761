/*
 * Runs the paged loads and searches of a list holder and keeps its loading flag in step with that
 * of its models. Both kinds of work set the flag, call the subclass's replace method, log what it
 * throws and end in finish(), so a failed read still ends the waiting state. A paged load does the
 * reading later, from a timer; a search does it before returning.
 */
#include "ledgerlist.h"

#include <QDebug>
#include <QTimer>

#include <exception>

namespace kavorlent {

LedgerProvider::LedgerProvider(QObject *parent)
    : QObject(parent)
{
}

void LedgerProvider::setLoadDelay(int milliseconds)
{
    milliseconds = qMax(0, milliseconds);
    if (m_loadDelay == milliseconds)
        return;
    m_loadDelay = milliseconds;
    emit loadDelayChanged();
}

void LedgerProvider::loadPage(bool nextPage)
{
    m_loading = true;
    setModelsLoading(true);
    // The limit covers the pages before it too: going from page 2 to page 3 reads 30 records.
    m_page = nextPage ? m_page + 1 : 1;
    const int limit = m_page * pageSize;
    // With this as its context, the timer's call is dropped if the provider is destroyed first.
    QTimer::singleShot(m_loadDelay, this, [this, limit] {
        try {
            replaceList(limit);
        } catch (const std::exception &error) {
            qWarning().noquote() << metaObject()->className() << "could not load:" << error.what();
        }
        finish();
    });
}

void LedgerProvider::search(const QString &text)
{
    m_loading = true;
    setModelsLoading(true);
    try {
        replaceSearchResults(text);
    } catch (const std::exception &error) {
        qWarning().noquote() << metaObject()->className() << "could not search:" << error.what();
    }
    finish();
}

qint64 LedgerProvider::searchNumber(const QString &text)
{
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    return whole ? number : 0;
}

void LedgerProvider::finish()
{
    m_loading = false;
    setModelsLoading(false);
    emit changed();
}

LedgerListModel::LedgerListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void LedgerListModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

int LedgerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

} // namespace kavorlent

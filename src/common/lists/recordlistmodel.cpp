/*
 * Keeps the loading flag, signalling only real changes, and answers row queries from the
 * subclass's count, with no child rows.
 */
#include "recordlistmodel.h"

namespace kavorlent {

RecordListModel::RecordListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void RecordListModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

} // namespace kavorlent

/*
 * Shows credit accounts from two vectors that run in step: the shared accounts, and a summary of
 * each with its client's texts and count of sales in progress. The summaries are worked out when
 * accounts are set or replaced, so drawing a row only looks them up. Whatever changes one vector
 * must change the other at the same row.
 */
#include "creditlistmodel.h"

#include "money.h"

namespace kavorlent {

CreditListModel::CreditListModel(QObject *parent)
    : RecordListModel(parent)
{
}

QVariant CreditListModel::data(const QModelIndex &index, int role) const
{
    // The check covers both subscripts below, as the two vectors have the same length.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CreditCollection &account = *m_accounts[size_t(index.row())];
    const CreditSummary &summary = m_summaries[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(account.id.value());
    case ClientNameRole:
    case Qt::DisplayRole:
        return summary.clientName;
    case ClientUnreadableRole:
        return summary.clientUnreadable;
    case ClientPhoneRole:
        return summary.clientPhone;
    // Figures stored with binary leftovers show as the cents they are.
    case AmountRole:
        // A total held as 0.30000000000000004, the binary sum of 0.1 and 0.2, shows as 0.3.
        return roundToCent(account.amount);
    case AmountPaidRole:
        return roundToCent(account.amountPaid);
    case AmountLeftRole:
        return roundToCent(account.amountLeft);
    case UpdatedAtRole:
        return account.updatedAt.toLocalTime();
    case InProgressCountRole:
        return summary.inProgressCount;
    case SettledRole:
        // Tested with a tolerance instead of against 0, so a leftover of 0.001 does not keep a
        // paid account open.
        return isNothingLeft(account.amountLeft);
    }
    return {};
}

QHash<int, QByteArray> CreditListModel::roleNames() const
{
    return {
        { IdRole, "creditId" },
        { ClientNameRole, "clientName" },
        { ClientUnreadableRole, "clientUnreadable" },
        { ClientPhoneRole, "clientPhone" },
        { AmountRole, "amount" },
        { AmountPaidRole, "amountPaid" },
        { AmountLeftRole, "amountLeft" },
        { UpdatedAtRole, "updatedAt" },
        { InProgressCountRole, "inProgressCount" },
        { SettledRole, "settled" },
    };
}

int CreditListModel::setAccounts(Accounts accounts)
{
    // Built in full before the reset: an exception here would leave the old rows as they were.
    std::vector<CreditSummary> summaries;
    summaries.reserve(accounts.size());
    int unreadable = 0;
    for (const auto &account : accounts) {
        summaries.push_back(summarise(*account));
        unreadable += summaries.back().unreadable;
    }
    // Both vectors move inside one reset, so no view can read an account beside another's summary.
    resetRows([&] {
        m_accounts = std::move(accounts);
        m_summaries = std::move(summaries);
    });
    return unreadable;
}

void CreditListModel::replaceAccount(const CreditCollection &account)
{
    for (size_t row = 0; row < m_accounts.size(); ++row) {
        if (m_accounts[row]->id.value() != account.id.value())
            continue;
        // In place: the records that dialogs hold share it.
        *m_accounts[row] = account;
        // The summary is a copy, not a view of the account, so it has to be made again after the
        // assignment above and before the row is redrawn.
        m_summaries[row] = summarise(*m_accounts[row]);
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed);
    }
}

CreditRecord *CreditListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    // The record shares the row's account, so a later replaceAccount reaches it, and it keeps the
    // account alive after the list has dropped it.
    auto *record = new CreditRecord(m_accounts[size_t(row)]);
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent

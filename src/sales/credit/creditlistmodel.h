#pragma once

#include "creditrecord.h"
#include "recordlistmodel.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of credit accounts as the credit page shows them.
class CreditListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from CreditProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the account's id
        ClientNameRole, // the client's fullName
        ClientUnreadableRole, // the client's record is damaged: no name to show
        ClientPhoneRole, // the client's phoneNumber, "" when none
        AmountRole, // total of its credit sales
        AmountPaidRole,
        AmountLeftRole,
        UpdatedAtRole, // last change, local QDateTime
        InProgressCountRole, // its sales partly paid
        SettledRole, // less than half a cent left: shown as paid
    };
    Q_ENUM(Role)

    using Accounts = std::vector<std::shared_ptr<CreditCollection>>;

    explicit CreditListModel(QObject *parent = nullptr);

    int count() const override { return int(m_accounts.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Gives how many of the accounts' clients, sales and sale lines could not be read (their
    // own bytes damaged; the rows show the rest).
    int setAccounts(Accounts accounts);
    // Puts the stored state of this account in its row, if it has one.
    void replaceAccount(const CreditCollection &account);

    // The account of a row, shared with this list; null when the row does not exist.
    Q_INVOKABLE kavorlent::CreditRecord *recordAt(int row) const;

private:
    Accounts m_accounts;
    std::vector<CreditSummary> m_summaries;
};

} // namespace kavorlent

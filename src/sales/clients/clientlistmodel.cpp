/*
 * Serves shared clients to the views row by row and computes the credit figures from each client's
 * account when a role asks for them. A new set of clients replaces the rows in one model reset,
 * while a single changed client is copied into its existing row, so records already handed out see
 * the change too.
 */
#include "clientlistmodel.h"

namespace kavorlent {

ClientListModel::ClientListModel(QObject *parent)
    : RecordListModel(parent)
{
}

QVariant ClientListModel::data(const QModelIndex &index, int role) const
{
    // Also bounds the row, so the subscript below needs no check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Not const, because reading the account may load it through the client's credit link.
    ClientCollection &client = *m_clients[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(client.id.value());
    case FullNameRole:
    case Qt::DisplayRole:
        return client.fullName;
    case PhoneNumberRole:
        return client.phoneNumber.value_or(QString());
    case AmountLeftRole:
        return clientAccountSummary(client).amountLeft;
    case UnpaidCountRole:
        return clientAccountSummary(client).unpaidCount;
    case BadgeToneRole:
        return clientAccountSummary(client).badgeTone;
    case UpdatedAtRole:
        return client.updatedAt ? client.updatedAt->toLocalTime() : QDateTime();
    case AccountErrorRole:
        return clientAccountSummary(client).error;
    }
    return {};
}

QHash<int, QByteArray> ClientListModel::roleNames() const
{
    return {
        { IdRole, "clientId" },
        { FullNameRole, "fullName" },
        { PhoneNumberRole, "phoneNumber" },
        { AmountLeftRole, "amountLeft" },
        { UnpaidCountRole, "unpaidCount" },
        { BadgeToneRole, "badgeTone" },
        { UpdatedAtRole, "updatedAt" },
        { AccountErrorRole, "accountError" },
    };
}

int ClientListModel::setClients(Clients clients)
{
    // Counted before the reset, since the move inside it takes the clients out of this vector.
    int unreadable = 0;
    for (const auto &client : clients)
        unreadable += clientAccountSummary(*client).unreadable;
    resetRows([&] { m_clients = std::move(clients); });
    return unreadable;
}

void ClientListModel::refresh(const ClientCollection &stored)
{
    for (size_t row = 0; row < m_clients.size(); ++row) {
        ClientCollection &held = *m_clients[row];
        if (held.id.value() != stored.id.value())
            continue;
        // The other list holds its own copy of a client it also shows.
        if (&held != &stored)
            held = stored;
        // With no roles named, the views read the whole row again, the account figures included.
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

ClientRecord *ClientListModel::recordAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    // The record holds a share of the client, so it stays usable after the rows are replaced. Each
    // call makes a new record, which the QML engine deletes once no script refers to it.
    auto *record = new ClientRecord(m_clients[size_t(row)]);
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

} // namespace kavorlent

#pragma once

#include "clientrecord.h"
#include "recordlistmodel.h"

#include <QQmlEngine>

#include <memory>
#include <vector>

namespace kavorlent {

// A list of clients as the clients page shows them, each with its account's summary.
class ClientListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists come from ClientProvider")

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the client's id
        FullNameRole, // full name
        PhoneNumberRole, // phone number, "" when none
        AmountLeftRole, // what is left on the credit account
        UnpaidCountRole, // the account's pending and in-progress sales
        BadgeToneRole, // "paid", "unpaid" or "none" (see ClientAccountSummary)
        UpdatedAtRole, // last change, local QDateTime (invalid when none)
        AccountErrorRole, // why the account could not be read, "" when it could
    };
    Q_ENUM(Role)

    using Clients = std::vector<std::shared_ptr<ClientCollection>>;

    explicit ClientListModel(QObject *parent = nullptr);

    int count() const override { return int(m_clients.size()); }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Gives how many sales of the clients' accounts could not be read (their own bytes
    // damaged; the rows' figures leave them out).
    int setClients(Clients clients);
    // Rows of the same client take its stored fields, and are redrawn.
    void refresh(const ClientCollection &stored);

    // The client of a row, shared with this list; null when the row does not exist.
    Q_INVOKABLE kavorlent::ClientRecord *recordAt(int row) const;

private:
    Clients m_clients;
};

} // namespace kavorlent

#pragma once

#include "clientcollection.h"
#include "creditcollection.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace kavorlent {

// What the clients page and the client details show of a client's credit account. A
// client without an account (only left by a creation that failed half-way in older data)
// reads as an empty account.
struct ClientAccountSummary {
    bool present = false;
    double amount = 0.0;
    double amountPaid = 0.0;
    double amountLeft = 0.0;
    int purchaseCount = 0; // the damaged sales included
    // Sales still pending or in progress: the number on the badge.
    int unpaidCount = 0;
    // The account's sales passed over, their own bytes damaged.
    int unreadable = 0;
    // "paid" when the first sale (stored order) is paid, "unpaid" when it is not,
    // "none" when the account has no sales: the colour of the circle and its badge.
    QString badgeTone = QStringLiteral("none");
    QDateTime createdAt;
    QDateTime updatedAt;
    // Why the account or its sales could not be read, as the store said it; "" when they
    // could. The figures are then no account's, and the views show this instead.
    QString error;
};

// Reads the account through the client's credit link (loaded on first use); a failed read
// goes to the debug console and keeps its reason in `error`.
ClientAccountSummary clientAccountSummary(ClientCollection &client);

// One client handed to the views and dialogs. The clients list and the dialogs share the
// record, so a saved change shows everywhere at once.
class ClientRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("clients come from the client lists")

    Q_PROPERTY(double id READ id CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY changed)
    // "" when none.
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    // False when the client has no e-mail value at all (an empty one counts as a value).
    Q_PROPERTY(bool hasEmail READ hasEmail NOTIFY changed)
    // Local times; updatedAt is invalid when none.
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt NOTIFY changed)

    // The credit account's figures.
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(double amount READ amount NOTIFY changed)
    Q_PROPERTY(double amountPaid READ amountPaid NOTIFY changed)
    Q_PROPERTY(double amountLeft READ amountLeft NOTIFY changed)
    Q_PROPERTY(int accountPurchaseCount READ accountPurchaseCount NOTIFY changed)
    Q_PROPERTY(int unpaidCount READ unpaidCount NOTIFY changed)
    Q_PROPERTY(QString badgeTone READ badgeTone NOTIFY changed)
    Q_PROPERTY(QDateTime accountCreatedAt READ accountCreatedAt NOTIFY changed)
    Q_PROPERTY(QDateTime accountUpdatedAt READ accountUpdatedAt NOTIFY changed)
    // Why the account could not be read; "" when it could.
    Q_PROPERTY(QString accountError READ accountError NOTIFY changed)
    // How many of the account's sales could not be read (their own bytes damaged).
    Q_PROPERTY(int accountUnreadable READ accountUnreadable NOTIFY changed)

public:
    explicit ClientRecord(std::shared_ptr<ClientCollection> client, QObject *parent = nullptr);

    const std::shared_ptr<ClientCollection> &client() const { return m_client; }
    // Tells the views that the shared record changed.
    void notifyChanged() { emit changed(); }

    double id() const { return double(m_client->id.value()); }
    QString fullName() const { return m_client->fullName; }
    QString phoneNumber() const { return m_client->phoneNumber.value_or(QString()); }
    QString email() const { return m_client->email.value_or(QString()); }
    bool hasEmail() const { return m_client->email.has_value(); }
    QDateTime createdAt() const { return m_client->createdAt.toLocalTime(); }
    QDateTime updatedAt() const;

    bool hasAccount() const { return account().present; }
    double amount() const { return account().amount; }
    double amountPaid() const { return account().amountPaid; }
    double amountLeft() const { return account().amountLeft; }
    int accountPurchaseCount() const { return account().purchaseCount; }
    int unpaidCount() const { return account().unpaidCount; }
    QString badgeTone() const { return account().badgeTone; }
    QDateTime accountCreatedAt() const { return account().createdAt; }
    QDateTime accountUpdatedAt() const { return account().updatedAt; }
    QString accountError() const { return account().error; }
    int accountUnreadable() const { return account().unreadable; }

    // Every sale of the client, oldest first: those associated with it at the checkout,
    // then its credit sales. Each: { purchaseId, createdAt (local), itemCount }.
    Q_INVOKABLE QVariantList purchases() const;
    // Why the last purchases() could not read the sales, as the store said it; "" when it
    // could (then purchases() gave every sale that can be read, else none).
    Q_INVOKABLE QString purchasesError() const { return m_purchasesError; }
    // How many sales (and sale lines) the last purchases() passed over, their own bytes
    // damaged.
    Q_INVOKABLE int purchasesUnreadable() const { return m_purchasesUnreadable; }

signals:
    void changed();

private:
    ClientAccountSummary account() const { return clientAccountSummary(*m_client); }

    std::shared_ptr<ClientCollection> m_client;
    mutable QString m_purchasesError;
    mutable int m_purchasesUnreadable = 0;
};

} // namespace kavorlent

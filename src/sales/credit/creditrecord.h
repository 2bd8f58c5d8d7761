#pragma once

#include "creditcollection.h"
#include "money.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace kavorlent {

// What the credit views read of an account's client and sales; empty figures when they
// cannot be read (readError says why; the fault goes to the debug console too). A client,
// sale or sale line whose own bytes are damaged is passed over and counted in unreadable.
struct CreditSummary {
    QString clientName;
    QString clientPhone;
    bool clientUnreadable = false; // the client's record is damaged: no name to show
    int purchaseCount = 0; // the damaged sales included
    int inProgressCount = 0; // sales partly paid
    int openCount = 0; // sales pending or partly paid
    int firstPurchaseStatus = 0; // of the first sale in stored order; 0 without sales
    QVariantList purchases; // { id, lineCount, amountleftTobePaid } in stored order
    int unreadable = 0; // linked records passed over: client, sales and their lines
    QString readError; // "" when everything was read
};
CreditSummary summarise(CreditCollection &account);

// One credit account handed to the views and dialogs, shared with the list it came
// from: a payment shows in both at once.
class CreditRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("accounts come from CreditProvider")

    Q_PROPERTY(double id READ id CONSTANT)
    Q_PROPERTY(double amount READ amount NOTIFY changed)
    Q_PROPERTY(double amountPaid READ amountPaid NOTIFY changed)
    Q_PROPERTY(double amountLeft READ amountLeft NOTIFY changed)
    // Less than half a cent left: shown as paid, nothing to pay.
    Q_PROPERTY(bool settled READ settled NOTIFY changed)
    // Local time.
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY changed)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientName NOTIFY changed)
    Q_PROPERTY(QString clientPhone READ clientPhone NOTIFY changed)
    // The client's record is damaged: its name cannot be shown.
    Q_PROPERTY(bool clientUnreadable READ clientUnreadable NOTIFY changed)
    // Every sale of the account, also those that could not be read.
    Q_PROPERTY(int purchaseCount READ purchaseCount NOTIFY changed)
    Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY changed)
    Q_PROPERTY(int openCount READ openCount NOTIFY changed)
    Q_PROPERTY(int firstPurchaseStatus READ firstPurchaseStatus NOTIFY changed)
    // The account's sales: { id, lineCount, amountleftTobePaid }.
    Q_PROPERTY(QVariantList purchases READ purchases NOTIFY changed)
    // Why the client or the sales could not be read, as the store said it; "" when they were.
    Q_PROPERTY(QString readError READ readError NOTIFY changed)
    // How many of the client, the sales and their lines were passed over, their own bytes
    // damaged; the others are shown.
    Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY changed)

public:
    explicit CreditRecord(std::shared_ptr<CreditCollection> account, QObject *parent = nullptr);

    const std::shared_ptr<CreditCollection> &account() const { return m_account; }
    // Reads the held account's client and sales again and tells the views.
    void refresh();

    double id() const { return double(m_account->id.value()); }
    // To the cent, also for figures stored with binary leftovers.
    double amount() const { return roundToCent(m_account->amount); }
    double amountPaid() const { return roundToCent(m_account->amountPaid); }
    double amountLeft() const { return roundToCent(m_account->amountLeft); }
    bool settled() const;
    QDateTime createdAt() const { return m_account->createdAt.toLocalTime(); }
    QDateTime updatedAt() const { return m_account->updatedAt.toLocalTime(); }
    QString clientName() const { return m_summary.clientName; }
    QString clientPhone() const { return m_summary.clientPhone; }
    bool clientUnreadable() const { return m_summary.clientUnreadable; }
    int purchaseCount() const { return m_summary.purchaseCount; }
    int inProgressCount() const { return m_summary.inProgressCount; }
    int openCount() const { return m_summary.openCount; }
    int firstPurchaseStatus() const { return m_summary.firstPurchaseStatus; }
    QVariantList purchases() const { return m_summary.purchases; }
    QString readError() const { return m_summary.readError; }
    int unreadableCount() const { return m_summary.unreadable; }

signals:
    void changed();

private:
    std::shared_ptr<CreditCollection> m_account;
    CreditSummary m_summary;
};

} // namespace kavorlent

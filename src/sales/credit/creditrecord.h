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
// cannot be read (the fault goes to the debug console).
struct CreditSummary {
    QString clientName;
    QString clientPhone;
    int purchaseCount = 0;
    int inProgressCount = 0; // sales partly paid
    int openCount = 0; // sales pending or partly paid
    int firstPurchaseStatus = 0; // of the first sale in stored order; 0 without sales
    QVariantList purchases; // { id, lineCount, amountleftTobePaid } in stored order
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
    Q_PROPERTY(int purchaseCount READ purchaseCount NOTIFY changed)
    Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY changed)
    Q_PROPERTY(int openCount READ openCount NOTIFY changed)
    Q_PROPERTY(int firstPurchaseStatus READ firstPurchaseStatus NOTIFY changed)
    // The account's sales: { id, lineCount, amountleftTobePaid }.
    Q_PROPERTY(QVariantList purchases READ purchases NOTIFY changed)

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
    int purchaseCount() const { return m_summary.purchaseCount; }
    int inProgressCount() const { return m_summary.inProgressCount; }
    int openCount() const { return m_summary.openCount; }
    int firstPurchaseStatus() const { return m_summary.firstPurchaseStatus; }
    QVariantList purchases() const { return m_summary.purchases; }

signals:
    void changed();

private:
    std::shared_ptr<CreditCollection> m_account;
    CreditSummary m_summary;
};

} // namespace kavorlent

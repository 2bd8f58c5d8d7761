#pragma once

#include "creditlistmodel.h"
#include "creditrecord.h"
#include "pagedprovider.h"
#include "query.h"
#include "searchnumber.h"

#include <QList>
#include <QQmlEngine>
#include <QVariantMap>

namespace kavorlent {

// The paged list of credit accounts, ten a page, most recently updated first; the
// accounts found by their client's name, phone number or id; and taking a payment.
class CreditProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::CreditListModel *credits READ credits CONSTANT)
    Q_PROPERTY(kavorlent::CreditListModel *searchResults READ searchResults CONSTANT)

public:
    static constexpr int pageSize = 10;

    enum PaymentOutcome {
        PaymentApplied, // stored; the lists and the record hold the new figures
        PaymentEmpty, // nothing typed, or only blanks
        PaymentInvalid, // 0 or below, or no account
        PaymentAboveAmountLeft, // more than the account owes
        PaymentNotStored, // the store refused: see lastError
        PaymentBeyondCents, // more than two decimals
        // Not an amount: not a number, a comma for the point, beyond the shop's bound
        // (Format.amountFault names which).
        PaymentUnreadable,
    };
    Q_ENUM(PaymentOutcome)

    // Not default-constructible, so that QML takes the one instance from create().
    explicit CreditProvider(QObject *parent);

    static CreditProvider *instance();
    static CreditProvider *create(QQmlEngine *, QJSEngine *);

    CreditListModel *credits() { return &m_credits; }
    CreditListModel *searchResults() { return &m_searchResults; }

    // The first page × 10 accounts, most recently updated first, passing over damaged ones.
    // Throws StoreError.
    static ReadableRecords<CreditCollection> fetchPage(int page);

    // Applies the typed amount to the account (CreditService::applyPayment over its
    // stored sales). Nothing is stored unless PaymentApplied.
    Q_INVOKABLE PaymentOutcome updateCredit(
        kavorlent::CreditRecord *account, const QString &amountText);

    // The stored account with this id, for the dialogs of other pages; null when none.
    Q_INVOKABLE kavorlent::CreditRecord *recordOf(double id) const;

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    PaymentOutcome finishPayment(PaymentOutcome outcome, const QString &error = QString());

    CreditListModel m_credits;
    CreditListModel m_searchResults;
};

} // namespace kavorlent

#pragma once

#include "pagedprovider.h"
#include "supplierinvoicelistmodel.h"
#include "supplierinvoicerecord.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace kavorlent {

// The paged supplier-invoice list, twelve a page, most recently updated first; the results
// of a search over the invoice identifier and the supplier's names and phone number; and
// raising the amount paid on an invoice.
class SupplierInvoiceProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::SupplierInvoiceListModel *invoices READ invoices CONSTANT)
    Q_PROPERTY(kavorlent::SupplierInvoiceListModel *searchResults READ searchResults CONSTANT)

public:
    enum AmountOutcome {
        AmountRaised, // stored; the record holds the new amount
        AmountEmpty, // nothing typed, or only blanks: nothing changed
        AmountInvalid, // 0 or below, or no invoice: nothing changed
        AmountNotStored, // the store refused: see lastError; the record is unchanged
        AmountAboveLeft, // more than the invoice has left to pay: nothing changed
        AmountBeyondCents, // more than two decimals: nothing changed
        // Not an amount: not a number, a comma for the point, beyond the shop's bound
        // (Format.amountFault names which); nothing changed.
        AmountUnreadable,
    };
    Q_ENUM(AmountOutcome)

    // Not default-constructible, so that QML takes the one instance from create().
    explicit SupplierInvoiceProvider(QObject *parent);

    static SupplierInvoiceProvider *instance();
    static SupplierInvoiceProvider *create(QQmlEngine *, QJSEngine *);

    SupplierInvoiceListModel *invoices() { return &m_invoices; }
    SupplierInvoiceListModel *searchResults() { return &m_searchResults; }

    // Adds the typed amount to what was paid on the invoice as stored now (the record may
    // come from a row read before an earlier payment), and leaves that in the record.
    Q_INVOKABLE AmountOutcome raiseAmountPaid(
        kavorlent::SupplierInvoiceRecord *invoice, const QString &amountText);

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    AmountOutcome finishRaise(AmountOutcome outcome, const QString &error = QString());

    SupplierInvoiceListModel m_invoices;
    SupplierInvoiceListModel m_searchResults;
};

} // namespace kavorlent

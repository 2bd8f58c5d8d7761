#pragma once

#include "money.h"
#include "recepiecollection.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace kavorlent {

// The lines of an invoice, read from the store on first use; empty when they cannot be
// read (the fault goes to the debug console).
const ToMany<BillingItemCollection>::Members &invoiceLines(RecepieCollection &invoice);

// One supplier invoice handed to the views and dialogs, shared with the invoice list.
class SupplierInvoiceRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("invoices come from the invoice lists")

    Q_PROPERTY(double id READ id CONSTANT)
    // The invoice identifier.
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double totalPrice READ totalPrice CONSTANT)
    Q_PROPERTY(double amountPaid READ amountPaid NOTIFY amountPaidChanged)
    Q_PROPERTY(double amountLeft READ amountLeft NOTIFY amountPaidChanged)
    // Full local date-time texts ("2024-01-31 14:05:09.123").
    Q_PROPERTY(QString createdAtText READ createdAtText CONSTANT)
    Q_PROPERTY(QString updatedAtText READ updatedAtText CONSTANT)
    Q_PROPERTY(QString supplierFirstName READ supplierFirstName CONSTANT)
    Q_PROPERTY(QString supplierPhone READ supplierPhone CONSTANT)
    // Why the supplier could not be read, as the store said it; "" when it was (or there is
    // none). Its two texts above are then empty.
    Q_PROPERTY(QString supplierError READ supplierError CONSTANT)
    // The lines: { name, quantity }.
    Q_PROPERTY(QVariantList lines READ lines CONSTANT)
    // Why the lines could not be read, as the store said it; "" when they were.
    Q_PROPERTY(QString linesError READ linesError CONSTANT)

public:
    explicit SupplierInvoiceRecord(
        std::shared_ptr<RecepieCollection> invoice, QObject *parent = nullptr);

    const std::shared_ptr<RecepieCollection> &invoice() const { return m_invoice; }
    void notifyAmountPaidChanged() { emit amountPaidChanged(); }

    double id() const { return double(m_invoice->id.value()); }
    QString name() const { return m_invoice->name.value_or(QString()); }
    // To the cent, also for figures stored with binary leftovers.
    double totalPrice() const { return roundToCent(m_invoice->totalPrice); }
    double amountPaid() const { return roundToCent(m_invoice->amountPaid); }
    // In cents: 499.99 - 300 shows as 199.99, and a paid invoice has exactly 0 left.
    double amountLeft() const { return roundToCent(m_invoice->totalPrice - m_invoice->amountPaid); }
    QString createdAtText() const { return m_invoice->createdAt.toLocalText(); }
    QString updatedAtText() const { return m_invoice->updatedAt.toLocalText(); }
    QString supplierFirstName() const;
    QString supplierPhone() const;
    QString supplierError() const;
    QVariantList lines() const;
    QString linesError() const;

signals:
    void amountPaidChanged();

private:
    // The linked supplier, or none; a failed read goes to the debug console and, when asked,
    // its reason to `failure`.
    const Supplier *supplier(QString *failure = nullptr) const;

    std::shared_ptr<RecepieCollection> m_invoice;
};

} // namespace kavorlent

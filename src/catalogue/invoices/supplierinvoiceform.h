#pragma once

#include "datetime.h"
#include "recordsaver.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace kavorlent {

struct BillingItemCollection;
struct Supplier;

// What the supplier-invoice form does besides showing its fields: the recent billing lines
// and the suppliers it offers, the invoice identifier, the total of the ticked lines, the
// check of the amount paid and the save of the invoice.
class SupplierInvoiceForm : public RecordSaver {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    // Why the lines and suppliers could not be read, as the store said it; "" when they were
    // (or are still to be read).
    Q_PROPERTY(QString readError READ readError NOTIFY loadedChanged)
    // A new random UUID text once the form data is loaded; "" before.
    Q_PROPERTY(QString identifier READ identifier NOTIFY loadedChanged)
    // The lines offered: { index, name, quantity, price, age }; index is what the other
    // calls take.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY loadedChanged)
    // Drop-down entries { value: id, label, title, subtitle }, newest supplier first.
    Q_PROPERTY(QVariantList suppliers READ suppliers NOTIFY loadedChanged)
    // The sum of price × quantity over the lines last reported ticked.
    Q_PROPERTY(double total READ total NOTIFY totalChanged)

public:
    enum AmountCheck {
        AmountValid,
        AmountRequired, // nothing typed
        // Not an amount: not a number, a comma for the point, beyond the shop's bound
        // (Format.amountFault names which).
        AmountUnreadable,
        AmountAboveTotal, // more than the total
        AmountNegative, // below 0
        TotalBeyondBounds, // the ticked lines add up to more than an invoice can hold
        AmountBeyondCents, // more than two decimals
    };
    Q_ENUM(AmountCheck)

    explicit SupplierInvoiceForm(QObject *parent = nullptr);
    ~SupplierInvoiceForm() override;

    bool isLoaded() const { return m_loaded; }
    QString readError() const { return m_readError; }
    QString identifier() const { return m_identifier; }
    QVariantList lines() const { return m_lineEntries; }
    QVariantList suppliers() const { return m_supplierEntries; }
    double total() const { return m_total; }

    // Reads the lines of the last 3 hours and the suppliers a moment later, and makes the
    // identifier.
    Q_INVOKABLE void loadFormData();
    // The chooser's ticks: the total becomes the sum over these lines.
    Q_INVOKABLE void computeInvoiceTotal(const QVariantList &tickedIndexes);
    Q_INVOKABLE kavorlent::SupplierInvoiceForm::AmountCheck checkAmount(const QString &text) const;
    // Stores the invoice of the chosen lines, the supplier and the amount paid (checked
    // first).
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome save(
        const QVariantList &chosenIndexes, double supplierId, const QString &amountText);

    // A line is offered while it is less than 5 hours old.
    static bool isRecentBillingItem(const BillingItemCollection &line, DateTime now);
    // "2 hours", "1 day", "0 minutes": the age of a line at `now`.
    static QString billingItemAge(DateTime dateAdded, DateTime now);

signals:
    void loadedChanged();
    void totalChanged();

private:
    void readFormData();
    std::vector<std::shared_ptr<BillingItemCollection>> linesAt(const QVariantList &indexes) const;

    bool m_loaded = false;
    QString m_readError;
    QString m_identifier;
    std::vector<std::shared_ptr<BillingItemCollection>> m_lines;
    std::vector<std::shared_ptr<Supplier>> m_suppliers;
    QVariantList m_lineEntries;
    QVariantList m_supplierEntries;
    double m_total = 0.0;
};

} // namespace kavorlent

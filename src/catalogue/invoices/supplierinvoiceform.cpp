/*
 * Backs a form that makes a supplier invoice from recent billing items. loadFormData queues the
 * read that fills the lines, the suppliers and a fresh identifier; callers then refer to lines by
 * their index in m_lines. computeInvoiceTotal sets m_total, against which checkAmount tests the
 * typed amount, so it has to run with the current selection before checkAmount or save. save
 * builds the invoice from the chosen indexes and hands it to SupplierInvoiceRepository.
 */
#include "supplierinvoiceform.h"

#include "cataloguelog.h"
#include "money.h"

#include "billingitemcollection.h"
#include "billingitemrepository.h"
#include "clock.h"
#include "identifiers.h"
#include "recepiecollection.h"
#include "shopbounds.h"
#include "storeerror.h"
#include "supplier.h"
#include "supplierchoices.h"
#include "supplierinvoicerepository.h"

#include <QDebug>
#include <QTimer>

namespace kavorlent {

namespace {

constexpr qint64 microsecondsPerMinute = 60 * microsecondsPerSecond;
constexpr qint64 offeredWindow = 5 * microsecondsPerHour;

QString countText(qint64 count, const char *one, const char *many)
{
    // Only exactly 1 takes the singular, so 0 gives "0 minutes".
    return QString::number(count) + u' ' + QLatin1String(count == 1 ? one : many);
}

} // namespace

SupplierInvoiceForm::SupplierInvoiceForm(QObject *parent)
    : RecordSaver(parent)
{
}

SupplierInvoiceForm::~SupplierInvoiceForm() = default;

bool SupplierInvoiceForm::isRecentBillingItem(const BillingItemCollection &line, DateTime now)
{
    // The comparison is strict: a line added exactly five hours ago is no longer offered.
    return line.dateAdded > now.addMicroseconds(-offeredWindow);
}

QString SupplierInvoiceForm::billingItemAge(DateTime dateAdded, DateTime now)
{
    const qint64 age = now.microsecondsSinceEpoch() - dateAdded.microsecondsSinceEpoch();
    // Whole units only, the remainder is dropped: 49 hours give "2 days", 90 minutes "1 hour" and
    // 45 minutes "45 minutes".
    if (age >= microsecondsPerDay)
        return countText(age / microsecondsPerDay, "day", "days");
    const qint64 hours = age / microsecondsPerHour;
    if (hours <= 0)
        return countText(age / microsecondsPerMinute - 60 * hours, "minute", "minutes");
    return countText(hours, "hour", "hours");
}

void SupplierInvoiceForm::loadFormData()
{
    QTimer::singleShot(0, this, &SupplierInvoiceForm::readFormData);
}

void SupplierInvoiceForm::readFormData()
{
    try {
        m_lines.clear();
        for (BillingItemCollection &line : BillingItemRepository().getRecent())
            m_lines.push_back(std::make_shared<BillingItemCollection>(std::move(line)));
        m_suppliers = readSupplierChoices();
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote() << "could not read the invoice form's lines and suppliers:"
                                         << QString::fromUtf8(error.what());
        m_readError = QString::fromUtf8(error.what());
        emit loadedChanged();
        return;
    }
    m_readError.clear();
    // Each successful read draws a new identifier, which save stores as the invoice's name; a
    // retry after a failed save keeps it.
    m_identifier = newRandomUuidText();

    // One reading of the clock serves both the filter and the ages, so an entry's age agrees with
    // its being offered.
    const DateTime now = Clock::now();
    m_lineEntries.clear();
    for (size_t index = 0; index < m_lines.size(); ++index) {
        const BillingItemCollection &line = *m_lines[index];
        if (!isRecentBillingItem(line, now))
            continue;
        m_lineEntries.append(QVariantMap {
            { QStringLiteral("index"), int(index) },
            { QStringLiteral("name"), line.name },
            { QStringLiteral("quantity"), double(line.quantity) },
            { QStringLiteral("price"), line.price },
            { QStringLiteral("age"), billingItemAge(line.dateAdded, now) },
        });
    }
    m_supplierEntries = supplierChoiceEntries(m_suppliers);
    m_loaded = true;
    emit loadedChanged();
}

std::vector<std::shared_ptr<BillingItemCollection>> SupplierInvoiceForm::linesAt(
    const QVariantList &indexes) const
{
    std::vector<std::shared_ptr<BillingItemCollection>> chosen;
    for (const QVariant &index : indexes) {
        bool ok = false;
        const int at = index.toInt(&ok);
        // Indexes that are not numbers or are out of range are skipped, while a repeated one gives
        // its line again.
        if (ok && at >= 0 && size_t(at) < m_lines.size())
            chosen.push_back(m_lines[size_t(at)]);
    }
    return chosen;
}

void SupplierInvoiceForm::computeInvoiceTotal(const QVariantList &tickedIndexes)
{
    double total = 0.0;
    for (const auto &line : linesAt(tickedIndexes))
        total = addMoney(total, lineAmount(line->price, line->quantity));
    qCDebug(lcCatalogue) << "invoice total:" << total;
    if (total == m_total)
        return;
    m_total = total;
    emit totalChanged();
}

SupplierInvoiceForm::AmountCheck SupplierInvoiceForm::checkAmount(const QString &text) const
{
    const AmountReading reading = readTypedAmount(text);
    switch (reading.outcome) {
    case TypedAmount::Empty:
        return AmountRequired;
    case TypedAmount::NotANumber:
    case TypedAmount::CommaForPoint:
    case TypedAmount::AboveMaximum:
        return AmountUnreadable;
    case TypedAmount::Negative:
        return AmountNegative;
    case TypedAmount::BeyondCents:
        return AmountBeyondCents;
    case TypedAmount::Amount:
        break;
    }
    // Only a readable amount gets this far, so reading.amount can be used. With a total of 120, an
    // amount of 120 is valid and 150 gives AmountAboveTotal.
    if (!isShopAmount(m_total))
        return TotalBeyondBounds;
    if (reading.amount > m_total)
        return AmountAboveTotal;
    return AmountValid;
}

RecordSaver::SaveOutcome SupplierInvoiceForm::save(
    const QVariantList &chosenIndexes, double supplierId, const QString &amountText)
{
    const auto chosen = linesAt(chosenIndexes);
    const AmountReading amount = readTypedAmount(amountText);
    std::shared_ptr<Supplier> supplier;
    for (const auto &candidate : m_suppliers) {
        if (double(candidate->id.value()) == supplierId)
            supplier = candidate;
    }
    // A supplier id that is not among the choices read earlier leaves supplier null and is refused
    // here.
    if (chosen.empty() || checkAmount(amountText) != AmountValid || !supplier)
        return notSaved();

    const DateTime now = Clock::now();
    RecepieCollection invoice;
    invoice.createdAt = now;
    invoice.updatedAt = now;
    invoice.name = m_identifier;
    invoice.amountPaid = amount.amount;
    invoice.totalPrice = 0.0;
    for (const auto &line : chosen) {
        invoice.totalPrice = addMoney(invoice.totalPrice, lineAmount(line->price, line->quantity));
        invoice.products.add(line);
    }
    invoice.supplier.setValue(supplier);
    // checkAmount used m_total from the last computeInvoiceTotal; this total comes from the chosen
    // lines themselves, so the limits are tested again on what will be stored.
    if (!isShopAmount(invoice.totalPrice) || invoice.amountPaid > invoice.totalPrice)
        return notSaved(
            QStringLiteral("The total of the chosen lines is beyond what an invoice can hold."));
    try {
        SupplierInvoiceRepository().add(invoice);
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not save the supplier invoice:" << QString::fromUtf8(error.what());
        return notSaved(QString::fromUtf8(error.what()));
    }
    return saved();
}

} // namespace kavorlent

/*
 * Fills two invoice lists from store queries, one for the pages and one for a search, and adds
 * payments to an invoice. raiseAmountPaid keeps a strict order: read the typed text, bring the
 * record up to the stored state, compare with what is left to pay, write a raised copy, and only
 * then change the record and tell both lists. Its returns pass through finishRaise, which sets or
 * clears the last error.
 */
#include "supplierinvoiceprovider.h"

#include "appdatabase.h"
#include "cataloguelog.h"
#include "money.h"
#include "queries.h"
#include "sharedrecords.h"
#include "shopbounds.h"
#include "storeerror.h"
#include "supplierinvoicerecord.h"
#include "supplierinvoicerepository.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace kavorlent {

SupplierInvoiceProvider::SupplierInvoiceProvider(QObject *parent)
    : PagedProvider(12, parent)
{
}

SupplierInvoiceProvider *SupplierInvoiceProvider::instance()
{
    // The QPointer turns null when the application object deletes its child, so no dangling
    // pointer is handed out later.
    static QPointer<SupplierInvoiceProvider> provider;
    if (!provider)
        provider = new SupplierInvoiceProvider(QCoreApplication::instance());
    return provider;
}

SupplierInvoiceProvider *SupplierInvoiceProvider::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the engine could delete the object while instance() still hands it to
    // C++ callers.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

SupplierInvoiceProvider::AmountOutcome SupplierInvoiceProvider::raiseAmountPaid(
    SupplierInvoiceRecord *invoice, const QString &amountText)
{
    const AmountReading reading = readTypedAmount(amountText);
    if (reading.outcome == TypedAmount::Empty)
        return finishRaise(AmountEmpty);
    // Tested before the catch-all below, which would otherwise report an amount such as 10.005 as
    // unreadable.
    if (reading.outcome == TypedAmount::BeyondCents)
        return finishRaise(AmountBeyondCents);
    // A negative amount gets past this test because it was read as a number; it ends as
    // AmountInvalid further down, like 0.
    if (reading.outcome != TypedAmount::Amount && reading.outcome != TypedAmount::Negative)
        return finishRaise(AmountUnreadable);
    const double amount = reading.amount;
    if (invoice && reading.outcome == TypedAmount::Amount) {
        // What was paid is counted from the store, never from an older copy of the invoice:
        // a payment made through another list's copy would otherwise be lost.
        RecepieCollection &held = *invoice->invoice();
        std::optional<RecepieCollection> stored;
        try {
            stored = appDatabase().supplierInvoices().get(held.id.value());
        } catch (const std::exception &error) {
            qCWarning(lcCatalogue).noquote()
                << "could not raise the amount paid:" << QString::fromUtf8(error.what());
            return finishRaise(AmountNotStored, QString::fromUtf8(error.what()));
        }
        if (!stored)
            return finishRaise(
                AmountNotStored, QStringLiteral("This invoice is no longer in the store."));
        // Must be worked out before the move below, which overwrites the older figure in the
        // record.
        const bool paidElsewhere = stored->amountPaid != held.amountPaid;
        // Assigned through the reference, so whoever shares this invoice sees the stored state,
        // even if the amount is refused afterwards.
        held = std::move(*stored);
        if (paidElsewhere)
            invoice->notifyAmountPaidChanged();
    }
    if (!invoice || reading.outcome != TypedAmount::Amount || amount <= 0) {
        qCDebug(lcCatalogue).noquote()
            << "amount paid not raised: not an amount above 0:" << amountText;
        return finishRaise(AmountInvalid);
    }
    // Paid beyond the total would leave a negative amount to pay.
    const double left = invoice->amountLeft();
    // The comparison is strict so that the exact remainder can be paid: with a total of 499.99 and
    // 300 paid, 199.99 is accepted and 200 is refused.
    if (amount > left) {
        qCDebug(lcCatalogue).noquote()
            << "amount paid not raised: above what is left to pay:" << amountText;
        return finishRaise(AmountAboveLeft);
    }
    RecepieCollection &held = *invoice->invoice();
    // Written from a copy: a refused write leaves the invoice as stored, so a retry
    // cannot add the amount twice.
    RecepieCollection raised = held;
    raised.amountPaid = addMoney(held.amountPaid, amount);
    try {
        SupplierInvoiceRepository().update(raised);
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not raise the amount paid:" << QString::fromUtf8(error.what());
        return finishRaise(AmountNotStored, QString::fromUtf8(error.what()));
    }
    // Reached only after the write went through. Just the amount is taken over; the other fields
    // stay as they were read above.
    held.amountPaid = raised.amountPaid;
    invoice->notifyAmountPaidChanged();
    // The other list's copy of the invoice shows the payment too.
    m_invoices.refreshAmountPaid(held);
    m_searchResults.refreshAmountPaid(held);
    return finishRaise(AmountRaised);
}

SupplierInvoiceProvider::AmountOutcome SupplierInvoiceProvider::finishRaise(
    AmountOutcome outcome, const QString &error)
{
    // Input refusals and successes pass the default empty text, which replaces the reason left by
    // an earlier store failure.
    setLastError(error);
    return outcome;
}

int SupplierInvoiceProvider::replaceList(int limit)
{
    // There is no offset: a larger limit reads again from the most recently updated invoice and
    // replaces the whole list. Rows that could not be read are left out and returned as a count.
    auto found = SupplierInvoiceQuery().sortByUpdatedAtDesc().limit(limit).findReadable();
    m_invoices.setInvoices(toShared(std::move(found.records)));
    return found.unreadable;
}

int SupplierInvoiceProvider::replaceSearchResults(const QString &text)
{
    // One text is tried against the invoice name and three supplier fields, and a match in one of
    // them is enough. No limit is set, so the results are not paged.
    auto found = SupplierInvoiceQuery()
                     .nameContains(text)
                     .or_()
                     .supplier(SupplierQuery()
                                   .phonenumberContains(text)
                                   .or_()
                                   .firstNameContains(text)
                                   .or_()
                                   .lastNameContains(text))
                     .findReadable();
    m_searchResults.setInvoices(toShared(std::move(found.records)));
    return found.unreadable;
}

void SupplierInvoiceProvider::setModelsLoading(bool loading)
{
    m_invoices.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

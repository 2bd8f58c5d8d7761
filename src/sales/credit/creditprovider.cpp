/*
 * Fetches credit accounts for the paged list and the search results, and takes payments on them. A
 * payment runs from the typed text through the checks on the amount to the service, and then the
 * account is read again to bring both lists and the caller's record up to date. Each way out of it
 * goes through one method that sets the last error together with the outcome. Errors before the
 * payment is stored and errors after it are caught apart, because only the first mean that it
 * failed.
 */
#include "creditprovider.h"

#include "creditrepository.h"
#include "creditservice.h"
#include "money.h"
#include "queries.h"
#include "saleslog.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace kavorlent {

namespace {

CreditListModel::Accounts toShared(QList<CreditCollection> records)
{
    CreditListModel::Accounts shared;
    shared.reserve(size_t(records.size()));
    for (CreditCollection &record : records)
        shared.push_back(std::make_shared<CreditCollection>(std::move(record)));
    return shared;
}

} // namespace

CreditProvider::CreditProvider(QObject *parent)
    : PagedProvider(pageSize, parent)
{
}

CreditProvider *CreditProvider::instance()
{
    // Turns null when the application object deletes the provider, its child, so instance() cannot
    // hand out a dangling pointer.
    static QPointer<CreditProvider> provider;
    if (!provider)
        provider = new CreditProvider(QCoreApplication::instance());
    return provider;
}

CreditProvider *CreditProvider::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

ReadableRecords<CreditCollection> CreditProvider::fetchPage(int page)
{
    // Widened before the multiplication, so a large page number does not overflow int.
    return CreditQuery().sortByUpdatedAtDesc().limit(qsizetype(page) * pageSize).findReadable();
}

CreditProvider::PaymentOutcome CreditProvider::updateCredit(
    CreditRecord *account, const QString &amountText)
{
    const AmountReading reading = readTypedAmount(amountText);
    if (reading.outcome == TypedAmount::Empty)
        return finishPayment(PaymentEmpty);
    if (reading.outcome == TypedAmount::BeyondCents)
        return finishPayment(PaymentBeyondCents);
    // A negative number is let through here because it was readable; the next check refuses it as
    // invalid.
    if (reading.outcome != TypedAmount::Amount && reading.outcome != TypedAmount::Negative)
        return finishPayment(PaymentUnreadable);
    // A missing account gives the same outcome as a negative amount. Past this line the pointer
    // may be used.
    if (!account || reading.outcome != TypedAmount::Amount)
        return finishPayment(PaymentInvalid);
    const double amount = reading.amount;
    const qint64 id = account->account()->id.value();
    try {
        // The account and its sales as stored now, whatever the page held.
        std::optional<CreditCollection> stored = CreditRepository().getById(id);
        // Thrown to the catch below, so a vanished account is logged and reported like a failed
        // write.
        if (!stored)
            throw StoreError(QStringLiteral("The client's credit account no longer exists."));
        // The service's own check, so that an amount it would refuse never reaches it.
        switch (CreditService::checkPayment(amount, stored->amountLeft)) {
        case CreditService::PaymentCheck::NotAnAmount:
            return finishPayment(PaymentInvalid);
        case CreditService::PaymentCheck::BeyondCents:
            return finishPayment(PaymentBeyondCents);
        case CreditService::PaymentCheck::AboveAmountLeft:
            return finishPayment(PaymentAboveAmountLeft);
        case CreditService::PaymentCheck::Accepted:
            break;
        }
        // Not readableMembers(), which would pass over a damaged sale and let the payment be
        // applied without it.
        std::vector<std::shared_ptr<PurchaseCollection>> sales = stored->purchases.members();
        CreditService().applyPayment(id, sales, amount);
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote() << "could not apply the payment:" << error.what();
        return finishPayment(PaymentNotStored, QString::fromUtf8(error.what()));
    }
    // The page holds the account as stored after the commit.
    try {
        // The payment is already stored, so a failure in this block is only logged and the outcome
        // stays PaymentApplied. Reporting it as failed would invite a second payment.
        if (std::optional<CreditCollection> paid = CreditRepository().getById(id)) {
            // Each list has its own copy of the account, and a record from recordOf has another,
            // so all three are brought up to date.
            m_credits.replaceAccount(*paid);
            m_searchResults.replaceAccount(*paid);
            *account->account() = *paid;
            account->refresh();
        }
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not read the paid account:" << QString::fromUtf8(error.what());
    }
    return finishPayment(PaymentApplied);
}

CreditProvider::PaymentOutcome CreditProvider::finishPayment(
    PaymentOutcome outcome, const QString &error)
{
    // Set with each outcome, so the text of an earlier failure is not left standing beside a new
    // result.
    setLastError(error);
    return outcome;
}

// Null stands for both an account that does not exist and one that could not be read; only the
// second is logged.
CreditRecord *CreditProvider::recordOf(double id) const
{
    std::optional<CreditCollection> stored;
    try {
        stored = CreditRepository().getById(qint64(id));
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not read a credit account:" << QString::fromUtf8(error.what());
    }
    if (!stored)
        return nullptr;
    // This account is the record's own copy, shared with neither list, so replacing a row does not
    // change it.
    auto *record = new CreditRecord(std::make_shared<CreditCollection>(std::move(*stored)));
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

int CreditProvider::replaceList(int limit)
{
    // Rows back to pages: a limit of three times pageSize asks for page 3, which fetches that many
    // rows again.
    auto found = fetchPage(limit / pageSize);
    // The damaged clients and sales of the listed accounts are counted with the accounts.
    return found.unreadable + m_credits.setAccounts(toShared(std::move(found.records)));
}

int CreditProvider::replaceSearchResults(const QString &text)
{
    // The text is matched against the clients first; the accounts are then found through the
    // clients that match.
    ClientQuery clients;
    clients.fullNameContains(text).or_().phoneNumberContains(text);
    // A text that is no whole number is compared with no account number.
    if (const std::optional<qint64> number = searchNumber(text))
        clients.or_().idEqualTo(*number);
    auto found = CreditQuery().client(clients).findReadable();
    return found.unreadable + m_searchResults.setAccounts(toShared(std::move(found.records)));
}

void CreditProvider::setModelsLoading(bool loading)
{
    // Both lists change state together, whichever of them is being filled.
    m_credits.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

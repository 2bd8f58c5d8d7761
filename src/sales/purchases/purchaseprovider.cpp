/*
 * Fills the two lists of sales, the paged one and the search results, and deletes sales from the
 * store. A read fetches the records first and sets the list only afterwards, so a read that throws
 * leaves the old rows in place. The replace methods return how many records were passed over as
 * unreadable. A deletion goes to the store first, and the lists follow once it has succeeded.
 */
#include "purchaseprovider.h"

#include "appdatabase.h"
#include "queries.h"
#include "saleslog.h"
#include "salesservice.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

namespace kavorlent {

namespace {

PurchaseListModel::Purchases toShared(QList<PurchaseCollection> records)
{
    PurchaseListModel::Purchases shared;
    shared.reserve(size_t(records.size()));
    for (PurchaseCollection &record : records)
        shared.push_back(std::make_shared<PurchaseCollection>(std::move(record)));
    return shared;
}

} // namespace

PurchaseProvider::PurchaseProvider(QObject *parent)
    : PagedProvider(pageSize, parent)
{
}

PurchaseProvider *PurchaseProvider::instance()
{
    // The application object owns the provider and deletes it on its way out; the QPointer then
    // turns null instead of dangling.
    static QPointer<PurchaseProvider> provider;
    if (!provider)
        provider = new PurchaseProvider(QCoreApplication::instance());
    return provider;
}

PurchaseProvider *PurchaseProvider::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would take ownership of the singleton and delete it, although
    // C++ callers of instance() share it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

ReadableRecords<PurchaseCollection> PurchaseProvider::fetchPage(int page)
{
    return PurchaseQuery().sortByUpdatedAtDesc().limit(qsizetype(page) * pageSize).findReadable();
}

PurchaseProvider::DeleteOutcome PurchaseProvider::deletePurchase(PurchaseRecord *purchase)
{
    if (!purchase)
        return DeleteFailed;
    PurchaseDeletion deletion;
    try {
        deletion = SalesService().deletePurchase(*purchase->purchase());
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote() << "could not delete the sale:" << error.what();
        setLastError(QString::fromUtf8(error.what()));
        return DeleteFailed;
    }
    setLastError(QString());
    switch (deletion) {
    case PurchaseDeletion::HasCredit:
        return HasCredit;
    case PurchaseDeletion::Deleted:
    case PurchaseDeletion::AlreadyDeleted:
        break;
    }
    // AlreadyDeleted gets here as well, so a sale that is gone from the store also leaves both
    // lists. The caller's record still holds the sale, so its id can be read.
    const qint64 id = purchase->purchase()->id.value();
    m_purchases.removePurchase(id);
    m_searchResults.removePurchase(id);
    return deletion == PurchaseDeletion::Deleted ? Deleted : AlreadyDeleted;
}

PurchaseRecord *PurchaseProvider::recordOf(double id) const
{
    std::optional<PurchaseCollection> stored;
    try {
        stored = appDatabase().purchases().get(qint64(id));
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote() << "could not read a sale:" << QString::fromUtf8(error.what());
    }
    // A failed read ends here too: it is logged above, and the caller gets null just as for an
    // unknown id.
    if (!stored)
        return nullptr;
    auto *record = new PurchaseRecord(std::make_shared<PurchaseCollection>(std::move(*stored)));
    QQmlEngine::setObjectOwnership(record, QQmlEngine::JavaScriptOwnership);
    return record;
}

int PurchaseProvider::replaceList(int limit)
{
    // Turns the limit back into a page number: 30 gives page 3, which fetches 30 sales again.
    auto found = fetchPage(limit / pageSize);
    m_purchases.setPurchases(toShared(std::move(found.records)));
    return found.unreadable;
}

int PurchaseProvider::replaceSearchResults(const QString &text)
{
    // A text that is no whole number is compared with no number field.
    const std::optional<qint64> number = searchNumber(text);
    CreditQuery accounts;
    accounts.client(ClientQuery().fullNameContains(text));
    PurchaseQuery sales;
    // For "42" this finds sales whose client id is 42, or whose credit account has the id 42 or a
    // client with "42" in the name. For "ann" only the name counts.
    if (number) {
        accounts.or_().idEqualTo(*number);
        sales.clientIdEqualTo(*number).or_();
    }
    auto found = sales.credit(accounts).findReadable();
    m_searchResults.setPurchases(toShared(std::move(found.records)));
    return found.unreadable;
}

void PurchaseProvider::setModelsLoading(bool loading)
{
    m_purchases.setLoading(loading);
    m_searchResults.setLoading(loading);
}

} // namespace kavorlent

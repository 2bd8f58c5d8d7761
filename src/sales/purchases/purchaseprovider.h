#pragma once

#include "pagedprovider.h"
#include "purchaselistmodel.h"
#include "purchaserecord.h"
#include "query.h"
#include "searchnumber.h"

#include <QList>
#include <QQmlEngine>

namespace kavorlent {

// The paged list of sales, ten a page, most recently updated first; the credit sales
// found by their client's name or their account number; and deleting a sale.
class PurchaseProvider : public PagedProvider {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(kavorlent::PurchaseListModel *purchases READ purchases CONSTANT)
    Q_PROPERTY(kavorlent::PurchaseListModel *searchResults READ searchResults CONSTANT)

public:
    static constexpr int pageSize = 10;

    // Not default-constructible, so that QML takes the one instance from create().
    explicit PurchaseProvider(QObject *parent);

    static PurchaseProvider *instance();
    static PurchaseProvider *create(QQmlEngine *, QJSEngine *);

    PurchaseListModel *purchases() { return &m_purchases; }
    PurchaseListModel *searchResults() { return &m_searchResults; }

    // The first page × 10 sales, most recently updated first, passing over damaged ones.
    // Throws StoreError.
    static ReadableRecords<PurchaseCollection> fetchPage(int page);

    // What became of a deletion; the page turns each into its message.
    enum DeleteOutcome {
        Deleted,
        AlreadyDeleted, // the store no longer held it
        HasCredit, // something of it is still owed; nothing changed
        DeleteFailed, // the store refused (see lastError), or no sale was given
    };
    Q_ENUM(DeleteOutcome)

    // Deletes the sale (SalesService::deletePurchase) and, once that is stored, drops
    // it from both lists.
    Q_INVOKABLE DeleteOutcome deletePurchase(kavorlent::PurchaseRecord *purchase);

    // The stored sale with this id, for the dialogs of other pages; null when none.
    Q_INVOKABLE kavorlent::PurchaseRecord *recordOf(double id) const;

protected:
    int replaceList(int limit) override;
    int replaceSearchResults(const QString &text) override;
    void setModelsLoading(bool loading) override;

private:
    PurchaseListModel m_purchases;
    PurchaseListModel m_searchResults;
};

} // namespace kavorlent

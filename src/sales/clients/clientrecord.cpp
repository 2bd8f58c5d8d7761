/*
 * Turns a client's stored links into what the views show: a summary of its credit account, and one
 * dated list of its sales. Both read through links of the shared client at each call and keep no
 * result, so a getter called after a change gives the new state. Damaged sales are passed over and
 * counted, while any other read error is caught here and kept as text for the views.
 */
#include "clientrecord.h"

#include "money.h"

#include "billingitemcollection.h"
#include "purchasecollection.h"
#include "saleslog.h"
#include "storeerror.h"

#include <QDebug>

#include <algorithm>

namespace kavorlent {

namespace {

// A partly paid sale counts as unpaid too.
bool isUnpaid(qint64 status)
{
    return status == purchaseStatusNumber(PurchaseStatus::pending)
        || status == purchaseStatusNumber(PurchaseStatus::inProgress);
}

} // namespace

ClientAccountSummary clientAccountSummary(ClientCollection &client)
{
    ClientAccountSummary summary;
    try {
        // Null means that the client has no account: the summary goes back with its defaults and
        // no error.
        CreditCollection *account = client.credit.value();
        if (!account)
            return summary;
        summary.present = true;
        // To the cent, also for figures stored with binary leftovers.
        summary.amount = roundToCent(account->amount);
        summary.amountPaid = roundToCent(account->amountPaid);
        summary.amountLeft = roundToCent(account->amountLeft);
        summary.createdAt = account->createdAt.toLocalTime();
        summary.updatedAt = account->updatedAt.toLocalTime();
        // A sale whose own bytes are damaged is passed over and counted: the account's own
        // figures and its other sales are still true.
        const auto sales = account->purchases.readableMembers(summary.unreadable);
        // With 5 readable sales and 1 damaged, this gives 6, while the unpaid count below can
        // cover only the 5.
        summary.purchaseCount = int(sales.size()) + summary.unreadable;
        summary.unpaidCount = int(std::count_if(sales.begin(), sales.end(),
            [](const auto &sale) { return isUnpaid(sale->purchaseStatus); }));
        if (!sales.empty()) {
            // The first readable sale decides, so a damaged one at the front gives way to the
            // next. When all are damaged the tone stays "none", although purchaseCount is above 0.
            summary.badgeTone
                = sales.front()->purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid)
                ? QStringLiteral("paid")
                : QStringLiteral("unpaid");
        }
    } catch (const std::exception &error) {
        // The failure is told by its text, so no part of a count reaches the totals that the lists
        // add up. Fields filled before the throw keep their values, which is why `error` has to be
        // looked at before the figures.
        summary.unreadable = 0;
        summary.error = QString::fromUtf8(error.what());
        qCWarning(lcSales).noquote()
            << "could not read the credit account of a client:" << summary.error;
    }
    return summary;
}

ClientRecord::ClientRecord(std::shared_ptr<ClientCollection> client, QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
{
    Q_ASSERT(m_client);
}

QDateTime ClientRecord::updatedAt() const
{
    return m_client->updatedAt ? m_client->updatedAt->toLocalTime() : QDateTime();
}

QVariantList ClientRecord::purchases() const
{
    // Both results describe the latest call only, so they are cleared before anything can fail.
    m_purchasesError.clear();
    m_purchasesUnreadable = 0;
    std::vector<std::shared_ptr<PurchaseCollection>> sales;
    std::vector<int> itemCounts;
    // One local counter serves all the readings below and reaches the member only when they have
    // succeeded.
    int unreadable = 0;
    try {
        // A sale or line whose own bytes are damaged is passed over and counted.
        sales = m_client->purchases.readableMembers(unreadable);
        if (CreditCollection *account = m_client->credit.value()) {
            for (const auto &sale : account->purchases.readableMembers(unreadable))
                sales.push_back(sale);
        }
        // Stable, so sales with equal times keep the order of insertion: the client's own before
        // those on credit.
        std::stable_sort(sales.begin(), sales.end(),
            [](const auto &a, const auto &b) { return a->createdAt < b->createdAt; });
        // Counted after the sort, so that itemCounts[i] belongs to sales[i]. A sale with 3 lines,
        // 1 of them damaged, counts 2.
        for (const auto &sale : sales)
            itemCounts.push_back(int(sale->items.readableMembers(unreadable).size()));
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not read the sales of a client:" << QString::fromUtf8(error.what());
        // A list read in part does not pass for the whole.
        m_purchasesError = QString::fromUtf8(error.what());
        return {};
    }
    m_purchasesUnreadable = unreadable;

    QVariantList list;
    for (size_t i = 0; i < sales.size(); ++i) {
        list.append(QVariantMap {
            { QStringLiteral("purchaseId"), double(sales[i]->id.value()) },
            { QStringLiteral("createdAt"), sales[i]->createdAt.toLocalTime() },
            { QStringLiteral("itemCount"), itemCounts[i] },
        });
    }
    return list;
}

} // namespace kavorlent

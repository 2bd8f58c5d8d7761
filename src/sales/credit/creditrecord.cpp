#include "creditrecord.h"

#include "money.h"
#include "records.h"
#include "saleslog.h"
#include "storeerror.h"

#include <QDebug>

namespace kavorlent {

CreditSummary summarise(CreditCollection &account)
{
    CreditSummary summary;
    try {
        // A client or sale whose own bytes are damaged is passed over and counted: the
        // account's own figures and its other sales are still true.
        int damagedClients = 0;
        if (const auto client = account.client.readableTarget(damagedClients)) {
            summary.clientName = client->fullName;
            summary.clientPhone = client->phoneNumber.value_or(QString());
        }
        summary.clientUnreadable = damagedClients > 0;
        int damagedSales = 0;
        const auto sales = account.purchases.readableMembers(damagedSales);
        summary.unreadable = damagedClients + damagedSales;
        // Every sale of the account, those that could not be read included.
        summary.purchaseCount = int(sales.size()) + damagedSales;
        if (!sales.empty())
            summary.firstPurchaseStatus = int(sales.front()->purchaseStatus);
        for (const auto &sale : sales) {
            const auto status = purchaseStatusFromNumber(sale->purchaseStatus);
            if (status == PurchaseStatus::inProgress)
                ++summary.inProgressCount;
            if (status == PurchaseStatus::inProgress || status == PurchaseStatus::pending)
                ++summary.openCount;
            summary.purchases.append(QVariantMap {
                { QStringLiteral("id"), double(sale->id.value()) },
                { QStringLiteral("lineCount"),
                    int(sale->items.readableMembers(summary.unreadable).size()) },
                { QStringLiteral("amountleftTobePaid"),
                    roundToCent(sale->amountleftTobePaid.value_or(0.0)) },
            });
        }
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote() << "could not read a credit account's client or sales:"
                                     << QString::fromUtf8(error.what());
        // A list read in part does not pass for the whole.
        summary.purchases.clear();
        summary.unreadable = 0;
        summary.readError = QString::fromUtf8(error.what());
    }
    return summary;
}

CreditRecord::CreditRecord(std::shared_ptr<CreditCollection> account, QObject *parent)
    : QObject(parent)
    , m_account(std::move(account))
    , m_summary(summarise(*m_account))
{
}

void CreditRecord::refresh()
{
    m_summary = summarise(*m_account);
    emit changed();
}

bool CreditRecord::settled() const
{
    return isNothingLeft(m_account->amountLeft);
}

} // namespace kavorlent

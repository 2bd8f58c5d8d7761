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
        if (const ClientCollection *client = account.client.value()) {
            summary.clientName = client->fullName;
            summary.clientPhone = client->phoneNumber.value_or(QString());
        }
        const auto &sales = account.purchases.members();
        summary.purchaseCount = int(sales.size());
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
                { QStringLiteral("lineCount"), int(sale->items.size()) },
                { QStringLiteral("amountleftTobePaid"),
                    roundToCent(sale->amountleftTobePaid.value_or(0.0)) },
            });
        }
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote() << "could not read a credit account's client or sales:"
                                     << QString::fromUtf8(error.what());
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

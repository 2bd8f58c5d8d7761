/*
 * Gives QML the figures and lines of one shared sale. An optional figure that is absent becomes an
 * empty QVariant, which QML sees as undefined, so it stays distinct from a stored 0. The lines are
 * not cached: each call goes through the sale's items and their products again.
 */
#include "purchaserecord.h"

#include "money.h"

#include "billingitemcollection.h"
#include "product.h"
#include "saleslog.h"
#include "storeerror.h"

#include <QDebug>

namespace kavorlent {

PurchaseRecord::PurchaseRecord(std::shared_ptr<PurchaseCollection> purchase, QObject *parent)
    : QObject(parent)
    , m_purchase(std::move(purchase))
{
}

QVariant PurchaseRecord::amountleftTobePaid() const
{
    // To the cent, also for figures stored with binary leftovers.
    return m_purchase->amountleftTobePaid ? QVariant(roundToCent(*m_purchase->amountleftTobePaid))
                                          : QVariant();
}

QVariant PurchaseRecord::creditProfit() const
{
    return m_purchase->creditProfit ? QVariant(roundToCent(*m_purchase->creditProfit)) : QVariant();
}

QVariantList PurchaseRecord::lines() const
{
    QVariantList result;
    // The try encloses the whole loop: if reading fails at the third line, the first two are still
    // returned and the failure is only logged.
    try {
        for (const auto &line : m_purchase->items.members()) {
            // Without a product only the picture is empty; the other values come from the line
            // itself.
            const Product *product = line->product.value();
            result.append(QVariantMap {
                { QStringLiteral("name"), line->name },
                { QStringLiteral("price"), line->price },
                { QStringLiteral("quantity"), double(line->quantity) },
                { QStringLiteral("picture"),
                    product ? product->picture.value_or(QString()) : QString() },
            });
        }
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not read the lines of a sale:" << QString::fromUtf8(error.what());
    }
    return result;
}

} // namespace kavorlent

#pragma once

// Sales made through the checkout's own recording, and the store's money figures, for
// the tests of sale deletion and credit payments.
#include "appdatabase.h"
#include "checkoutprovider.h"
#include "records.h"
#include "salesfixture.h"

#include <QList>
#include <QString>

#include <utility>

namespace kavorlent::test::ledger {

// Records a sale of the given (product id, quantity) lines through the checkout.
// amountPaid: "" for a quick sale, "client" to add it to the client's purchases, "all"
// for a credit sale paid in full, else the amount paid now on the client's account. Gives the new
// sale's id, or 0.
inline qint64 sell(CheckoutProvider &checkout, const QList<std::pair<qint64, int>> &lines,
    const QString &amountPaid = QString(), qint64 clientId = 0)
{
    checkout.clearCart();
    for (const auto &[productId, quantity] : lines) {
        checkout.addToCart(productId);
        if (checkout.editQuantity(productId, QString::number(quantity))
            != CheckoutProvider::QuantityChanged)
            return 0;
    }
    CheckoutProvider::SaleOutcome outcome;
    if (amountPaid.isEmpty())
        outcome = checkout.quickSale();
    else if (amountPaid == QLatin1String("all"))
        outcome = checkout.creditSale(QString::number(checkout.subtotal(), 'g', 17), clientId);
    else if (amountPaid == QLatin1String("client"))
        outcome = checkout.associateClientSale(clientId);
    else
        outcome = checkout.creditSale(amountPaid, clientId);
    if (outcome != CheckoutProvider::Recorded)
        return 0;
    qint64 newest = 0;
    for (const PurchaseCollection &sale : shop::purchases())
        newest = qMax(newest, sale.id.value());
    return newest;
}

inline PurchaseCollection purchase(qint64 id)
{
    return *appDatabase().purchases().get(id);
}

// The credit account of a client with one.
inline CreditCollection account(qint64 clientId)
{
    ClientCollection client = shop::client(clientId);
    return *client.credit.value();
}

inline qint64 accountId(qint64 clientId)
{
    return account(clientId).id.value();
}

} // namespace kavorlent::test::ledger

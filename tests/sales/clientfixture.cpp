/*
 * Puts a client's sale with its lines into the open store, or changes a client's contact details,
 * each within a single write. The client must already be stored, since the result of the lookup is
 * used unchecked.
 */
#include "clientfixture.h"

#include "appdatabase.h"
#include "records.h"

#include <memory>

namespace kavorlent::test::shop {

qint64 addClientSale(qint64 clientId, PurchaseStatus status, DateTime createdAt, bool onCredit,
    int lineCount, double amountLeft)
{
    return appDatabase().write([&] {
        auto sale = std::make_shared<PurchaseCollection>();
        // Made from the time alone, so two sales created in the same microsecond would share an
        // identifier.
        sale->identifier = QStringLiteral("sale-%1").arg(createdAt.microsecondsSinceEpoch());
        sale->purchaseStatus = purchaseStatusNumber(status);
        sale->createdAt = sale->updatedAt = createdAt;
        sale->amountleftTobePaid = amountLeft;
        for (int i = 0; i < lineCount; ++i) {
            auto line = std::make_shared<BillingItemCollection>();
            line->name = QStringLiteral("Line %1").arg(i + 1);
            line->quantity = 1;
            line->dateAdded = line->updatedAt = createdAt;
            appDatabase().billingItems().put(*line);
            sale->items.add(line);
        }
        ClientCollection client = *appDatabase().clients().get(clientId);
        // A sale on credit is tied to the client's credit account and is not added to the client's
        // purchases.
        if (onCredit) {
            auto account = client.credit.target();
            sale->credit.setValue(account);
        }
        // The sale is stored before its links are saved.
        const qint64 id = appDatabase().purchases().put(*sale);
        sale->items.save();
        sale->credit.save();
        if (!onCredit) {
            client.purchases.add(sale);
            client.purchases.save();
        }
        return id;
    });
}

void touchClient(
    qint64 clientId, DateTime updatedAt, const QString &phoneNumber, const QString &email)
{
    appDatabase().write([&] {
        ClientCollection client = *appDatabase().clients().get(clientId);
        client.updatedAt = updatedAt;
        // A null string keeps the old value, while an empty one that is not null clears it.
        if (!phoneNumber.isNull())
            client.phoneNumber = phoneNumber;
        if (!email.isNull())
            client.email = email;
        appDatabase().clients().put(client);
    });
}

} // namespace kavorlent::test::shop

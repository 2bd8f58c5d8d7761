/*
 * Writes a sale of the whole cart in one write transaction: the lines are saved, a purchase is
 * made from them, a client or credit account is updated where the sale has one, and the stock
 * batches are used up last. consumeStockBatches works from the purchase, so it must follow its
 * creation. A throw before the commit aborts the whole sale.
 */
#include "salerecording.h"

#include "appdatabase.h"
#include "clock.h"
#include "creditservice.h"
#include "money.h"
#include "salesteps.h"
#include "zakatrepository.h"

namespace kavorlent {

std::shared_ptr<PurchaseCollection> SaleRecording::quickSale(const SaleLines &cart, double total)
{
    WriteTransaction transaction(appDatabase());
    SalesService sales;
    sales.saveBillingItems(cart);
    std::shared_ptr<PurchaseCollection> purchase = sales.createPaidPurchase(cart, total);
    consumeStockBatches(*purchase);
    passSaleStep(SaleStep::BatchesConsumed);
    transaction.commit();
    return purchase;
}

std::shared_ptr<PurchaseCollection> SaleRecording::associateClientSale(
    const SaleLines &cart, double total, ClientCollection &client)
{
    WriteTransaction transaction(appDatabase());
    SalesService sales;
    sales.saveBillingItems(cart);
    std::shared_ptr<PurchaseCollection> purchase = sales.createPaidPurchase(cart, total);
    client.purchases.add(purchase);
    sales.saveClient(client);
    passSaleStep(SaleStep::ClientSaved);
    consumeStockBatches(*purchase);
    passSaleStep(SaleStep::BatchesConsumed);
    transaction.commit();
    return purchase;
}

std::shared_ptr<PurchaseCollection> SaleRecording::creditSale(
    const SaleLines &cart, double total, double amountPaid, qint64 creditId)
{
    WriteTransaction transaction(appDatabase());
    SalesService sales;
    sales.saveBillingItems(cart);
    std::shared_ptr<PurchaseCollection> purchase;
    // Exact equality works because the checkout hands over the total itself when the typed amount
    // is the same money.
    if (amountPaid == total) {
        // Nothing is left to pay, so no payment will ever clear a parked profit.
        purchase = sales.createPaidPurchase(cart, total);
    } else {
        const PurchaseStatus status
            = amountPaid != 0.0 ? PurchaseStatus::inProgress : PurchaseStatus::pending;
        purchase = sales.recordCreditSale(cart, status, amountPaid, total);
    }
    // With a total of 20 and 5 paid, 15 is passed on as the difference and the purchase is
    // inProgress; with 0 paid it is pending.
    CreditService().addCreditPurchase(
        purchase, creditId, total, subtractMoney(total, amountPaid), amountPaid);
    passSaleStep(SaleStep::CreditAccountUpdated);
    consumeStockBatches(*purchase);
    passSaleStep(SaleStep::BatchesConsumed);
    transaction.commit();
    return purchase;
}

void SaleRecording::consumeStockBatches(const PurchaseCollection &purchase)
{
    // Joins the transaction of the calling sale, so the commit below only hands over to it.
    WriteTransaction transaction(appDatabase());
    for (const auto &line : purchase.items) {
        QList<ZakatCollection> batches = ZakatRepository().getBatchesOfProduct(line->productId);
        qint64 need = line->quantity;
        // Need 5 with batches of 3 and 4: the first is removed, 2 remain, and the second is stored
        // with 2. With -2 and 8, the need grows to 7 and 1 is left.
        for (ZakatCollection &batch : batches) {
            if (need <= 0)
                break;
            // A negative batch (stock taken off by hand) adds to what later ones give.
            if (batch.quantity < need) {
                need -= batch.quantity;
                batch.quantity = 0;
            } else {
                batch.quantity -= need;
                need = 0;
            }
            if (batch.quantity != 0) {
                batch.updatedAt = Clock::now();
                ZakatRepository().update(batch);
            } else {
                ZakatRepository().remove(batch);
            }
        }
    }
    transaction.commit();
}

} // namespace kavorlent

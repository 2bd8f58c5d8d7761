#pragma once

#include "product.h"
#include "purchasestatus.h"
#include "records.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kavorlent {

// The lines of one sale, in cart order.
using SaleLines = std::vector<std::shared_ptr<BillingItemCollection>>;

// A new, unsaved line selling `quantity` of the product at its selling price, linked to it.
std::shared_ptr<BillingItemCollection> saleLineFor(
    const std::shared_ptr<Product> &product, qint64 quantity);

// The profit of selling `quantity` at the product's stored prices, rounded to the cent.
// Booking a line and clearing a credit sale both use it, so a deletion takes back
// exactly what was booked.
double lineProfitOf(const Product &product, qint64 quantity);

// What became of a sale's deletion.
enum class PurchaseDeletion {
    Deleted,
    HasCredit, // something of it is still owed
    AlreadyDeleted,
};

// The shop's operations on sales and clients. Holds no state: make one
// for each use. Every operation is one write transaction, joining one the caller holds.
class SalesService {
public:
    // Sale recording. Each throws StoreError (FormatError for a damaged profit
    // history), also when a line's product or the totals record is missing; then
    // nothing of the caller's transaction is stored.

    // Stores the lines in order; each line object receives its id.
    void saveBillingItems(const SaleLines &lines);
    // Stores a paid sale of the stored lines for `total` (the sum of the lines'
    // price x quantity), after booking each line with applySaleLine.
    std::shared_ptr<PurchaseCollection> createPaidPurchase(const SaleLines &lines, double total);
    // Books one paid line at the product's stored prices: its profit on the totals,
    // the product (with a profit history entry) and the product's category, its
    // selling amount on the sales total, and its quantity off the stock. The stored
    // line keeps the profit it booked. Amounts are rounded to the cent.
    void applySaleLine(BillingItemCollection &line);
    // Books a credit sale: the amount paid on the sales total, the rest on the credit
    // total, the quantities off the stock and, when something was paid, the paid
    // share of each line's profit on its category (which the stored line keeps); then
    // stores the sale with its profit parked in creditProfit.
    std::shared_ptr<PurchaseCollection> recordCreditSale(
        const SaleLines &lines, PurchaseStatus status, double amountPaid, double total);
    std::shared_ptr<PurchaseCollection> createCreditPurchase(const SaleLines &lines,
        PurchaseStatus status, double amountLeft, double creditProfit, double total,
        double amountPaid);
    // The product with this id. Throws StoreError when there is none.
    Product findProductById(qint64 id);

    // Deletes a sale with nothing left to pay (less than half a cent), with its lines,
    // and takes back what it booked from its own stored figures: its total off the sales
    // total, its profit off the profit total, and the profit each line booked off the
    // line's product and category (for a sale stored before lines kept it: the sale's
    // profit split over its lines in the ratio of their profit at today's prices); a
    // credit sale also comes off its account's amount and amountPaid. Stock stays as it
    // is. Gives Deleted or, changing nothing, HasCredit or AlreadyDeleted (the store no
    // longer holds it). Throws StoreError; then nothing is changed.
    PurchaseDeletion deletePurchase(const PurchaseCollection &purchase);

    // Stores the client and its changed purchases link.
    void saveClient(ClientCollection &client);

    // Stores a new client made now with these texts (empty ones stay empty texts) and
    // its empty credit account, in one write transaction. Gives the stored client.
    // Throws StoreError; then neither is stored.
    ClientCollection createClient(
        const QString &fullName, const QString &phoneNumber, const QString &email);
    // Stores an empty credit account made now and linked to the stored client with this
    // client's id. Throws StoreError, also when no such client is stored.
    void createCreditAccount(const ClientCollection &client);
};

} // namespace kavorlent

/*
 * Moves money between credit sales, their account and the shop's running totals. addCreditPurchase
 * joins a sale to its account; later payments go through applyPayment, which has checkPayment vet
 * the amount, sorts the sales by rest and hands each one it can cover to clearSale. clearSale
 * writes the lines, products and categories itself, while applyPayment writes each touched sale,
 * then the totals and the account. The commit comes last, so a throw on the way stores nothing.
 */
#include "creditservice.h"

#include "appdatabase.h"
#include "billingitemrepository.h"
#include "categoryrepository.h"
#include "clock.h"
#include "creditrepository.h"
#include "money.h"
#include "productrepository.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "salesservice.h"
#include "salesteps.h"
#include "shopbounds.h"
#include "storeerror.h"

#include <algorithm>
#include <cmath>

namespace kavorlent {

void CreditService::addCreditPurchase(const std::shared_ptr<PurchaseCollection> &purchase,
    qint64 creditId, double total, double amountLeft, double amountPaid)
{
    WriteTransaction transaction(appDatabase());
    std::optional<CreditCollection> account = CreditRepository().getById(creditId);
    if (!account)
        throw StoreError(QStringLiteral("The client's credit account no longer exists."));
    // A total of 100.00 with 30.00 paid passes only with 70.00 left. Each account figure grows by
    // its own argument, so without this test amount would drift from amountPaid plus amountLeft.
    if (!isWholeCents(total) || !isWholeCents(amountPaid) || !isWholeCents(amountLeft)
        || subtractMoney(total, amountPaid) != amountLeft)
        throw StoreError(QStringLiteral(
            "A credit sale's total, amount paid and rest must be whole cents that add up."));
    account->amount = addMoney(account->amount, total);
    account->amountPaid = addMoney(account->amountPaid, amountPaid);
    account->amountLeft = addMoney(account->amountLeft, amountLeft);
    requireFiniteFigures({ account->amount, account->amountPaid, account->amountLeft });
    account->updatedAt = Clock::now();
    account->purchases.add(purchase);
    CreditRepository().update(*account);
    transaction.commit();
}

CreditService::PaymentCheck CreditService::checkPayment(double amount, double amountLeft)
{
    if (!isShopAmount(amount) || amount <= 0.0)
        return PaymentCheck::NotAnAmount;
    if (!isWholeCents(amount))
        return PaymentCheck::BeyondCents;
    // A figure stored with binary leftovers counts as the cents it shows.
    const double left = roundToCent(amountLeft);
    // With a stored rest of 20.004, left is 20.00: a payment of 20.00 passes and 20.01 is refused.
    // A rest that rounds to 0 takes no payment at all.
    if (left <= 0.0 || amount > left)
        return PaymentCheck::AboveAmountLeft;
    return PaymentCheck::Accepted;
}

namespace {

// Both in whole cents; half a cent only absorbs what a stored rest carries from before.
bool covers(double remainder, double rest)
{
    return remainder > rest || isNothingLeft(rest - remainder);
}

// Turns a covered sale into a paid one. The caller must have checked that amountleftTobePaid holds
// a value, and must store `sale` and `totals` afterwards, as both are only changed in memory here.
void clearSale(PurchaseCollection &sale, ProfitCollection &totals)
{
    if (!sale.creditProfit)
        throw StoreError(QStringLiteral("A credit sale has no parked profit."));
    const double left = roundToCent(*sale.amountleftTobePaid);
    // The totals and the sale get the profit parked when the sale was made; the lines below use
    // today's prices, so their sum can differ from it.
    totals.profit = addMoney(totals.profit, *sale.creditProfit);
    sale.profit = roundToCent(*sale.creditProfit);
    sale.creditProfit = 0.0;
    totals.sales = addMoney(totals.sales, left);
    totals.credit = subtractMoney(totals.credit, left);
    // The categories got the share paid at the checkout then, which each line keeps;
    // now product and category hold the line's whole profit at today's prices, which
    // the line keeps for a deletion to take back. A line stored without it counts the
    // share paid at the checkout at today's prices.
    const double total = sale.totalPriceWdiscount;
    // A total of 0 would divide by zero, and the clamp keeps a stored amount above the total from
    // giving a share over 1.
    const double paidShare
        = total > 0.0 ? std::clamp(sale.paidAtCheckout.value_or(0.0) / total, 0.0, 1.0) : 0.0;
    for (const auto &line : sale.items.members()) {
        const Product *linked = line->product.value();
        if (!linked)
            throw StoreError(QStringLiteral("A line of a credit sale has no product."));
        // Read by id inside the loop: a second line with the same product must add to the profit
        // the first one just stored.
        Product product = SalesService().findProductById(linked->id.value());
        const double lineProfit = lineProfitOf(product, line->quantity);
        product.profit = addMoney(product.profit, lineProfit);
        requireFiniteFigures({ product.profit });
        if (CategoryCollection *category = product.category.value()) {
            const double booked = line->profit.value_or(roundToCent(paidShare * lineProfit));
            // A line profit of 40.00 with 10.00 booked at the checkout adds 30.00 here. If prices
            // have since cut the line's profit to 8.00, the category gets -2.00 and ends at 8.00
            // for this line.
            category->categoryProfit = addMoney(
                category->categoryProfit.value_or(0.0), subtractMoney(lineProfit, booked));
            requireFiniteFigures({ *category->categoryProfit });
            CategoryRepository().update(*category);
        }
        ProductRepository().update(product);
        line->profit = lineProfit;
        BillingItemRepository().update(*line);
    }
    sale.amountleftTobePaid = 0.0;
    sale.purchaseStatus = purchaseStatusNumber(PurchaseStatus::paid);
    sale.updatedAt = Clock::now();
}

} // namespace

CreditCollection CreditService::applyPayment(
    qint64 creditId, std::vector<std::shared_ptr<PurchaseCollection>> &purchases, double amount)
{
    WriteTransaction transaction(appDatabase());
    std::optional<CreditCollection> account = CreditRepository().getById(creditId);
    if (!account)
        throw StoreError(QStringLiteral("The client's credit account no longer exists."));
    if (checkPayment(amount, account->amountLeft) != PaymentCheck::Accepted)
        throw StoreError(
            QStringLiteral("A payment must be whole cents above 0 and at most the amount left."));
    std::optional<ProfitCollection> totals = ProfitRepository().getTotals();
    if (!totals)
        throw StoreError(QStringLiteral("The record of the running totals is missing."));

    // Checked for the whole list before sorting, as both the comparison and the loop dereference
    // these.
    for (const auto &sale : purchases) {
        if (!sale || !sale->amountleftTobePaid)
            throw StoreError(QStringLiteral("A credit sale has no amount left to be paid."));
    }
    // A payment of 50.00 over rests of 40.00, 20.00 and 25.00 clears the 20.00 and the 25.00, and
    // the last 5.00 brings the 40.00 down to 35.00. Equal rests keep the caller's order.
    std::stable_sort(purchases.begin(), purchases.end(), [](const auto &a, const auto &b) {
        return *a->amountleftTobePaid < *b->amountleftTobePaid;
    });

    double remainder = amount;
    for (const auto &sale : purchases) {
        // A cleared sale's profit has moved already: clearing it again would count twice.
        if (sale->purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid))
            continue;
        // Nothing left to the cent: spent, so no later sale is touched.
        if (remainder < 0.01)
            break;
        const double left = roundToCent(*sale->amountleftTobePaid);
        // A sale with rest 0 that is not yet marked paid is cleared here too: it uses up none of
        // the payment, but its parked profit moves.
        if (covers(remainder, left)) {
            clearSale(*sale, *totals);
            remainder = std::max(0.0, subtractMoney(remainder, left));
        } else {
            // A part payment moves credit to sales but leaves the profit parked in creditProfit
            // until the sale is cleared.
            totals->sales = addMoney(totals->sales, remainder);
            totals->credit = subtractMoney(totals->credit, remainder);
            sale->amountleftTobePaid = subtractMoney(left, remainder);
            sale->purchaseStatus = purchaseStatusNumber(PurchaseStatus::inProgress);
            sale->updatedAt = Clock::now();
            remainder = 0.0;
        }
        PurchaseRepository().update(*sale);
        passSaleStep(SaleStep::PaymentSaleApplied);
    }
    requireFiniteFigures({ totals->sales, totals->credit, totals->profit });
    ProfitRepository().update(*totals);

    account->amountPaid = addMoney(account->amountPaid, amount);
    account->amountLeft = subtractMoney(account->amountLeft, amount);
    requireFiniteFigures({ account->amountPaid, account->amountLeft });
    account->updatedAt = Clock::now();
    CreditRepository().update(*account);
    transaction.commit();
    return std::move(*account);
}

} // namespace kavorlent

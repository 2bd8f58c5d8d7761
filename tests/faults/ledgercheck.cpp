/*
 * Recomputes the shop's figures from the sales and their lines, then holds them against what the
 * store has written in sales, accounts, products, batches, categories and the totals record. A
 * single pass over the sales fills sums and per-product and per-category maps, which the later
 * loops compare with the stored values. The test macros return from run() on a failure, so later
 * steps may rely on earlier checks. The identifiers and the record count stay in the struct for
 * the caller.
 */
#include "ledgercheck.h"

#include "appdatabase.h"
#include "money.h"
#include "profithistory.h"
#include "purchasestatus.h"
#include "shopstock.h"

#include <QHash>
#include <QtTest>

#include <cmath>

namespace kavorlent::faults {

namespace {

template<class R> QList<R> all()
{
    return appDatabase().collection<R>().getAll();
}

// Category shares of part-paid credit sales are fractions of a line's profit.
bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

} // namespace

// Use a fresh LedgerCheck for each run: saleIdentifiers is not cleared here, so a second run over
// the same sales would report them as duplicates.
void LedgerCheck::run()
{
    QList<Product> products = all<Product>();
    QList<PurchaseCollection> sales = all<PurchaseCollection>();
    const QList<BillingItemCollection> lines = all<BillingItemCollection>();
    QList<CreditCollection> accounts = all<CreditCollection>();
    const QList<CategoryCollection> categories = all<CategoryCollection>();
    const QList<ZakatCollection> batches = all<ZakatCollection>();
    const QList<ProfitCollection> totalsRecords = all<ProfitCollection>();
    recordsRead += products.size() + sales.size() + lines.size() + accounts.size()
        + categories.size() + batches.size() + totalsRecords.size();

    // Even an unstocked shop has its one totals record; first() below depends on this check.
    QCOMPARE(totalsRecords.size(), 1);
    const ProfitCollection &totals = totalsRecords.first();
    if (products.isEmpty()) {
        // Killed while stocking the shop: that transaction left nothing behind.
        QVERIFY(sales.isEmpty() && lines.isEmpty() && batches.isEmpty() && accounts.isEmpty());
        QCOMPARE(totals.sales, 0.0);
        return;
    }
    QCOMPARE(products.size(), stockedProducts);
    QCOMPARE(accounts.size(), clientsWithAccounts);

    // The map points into `products`, so that list must not be resized or reassigned while the map
    // is in use.
    QHash<qint64, const Product *> productById;
    for (const Product &product : products)
        productById.insert(product.id, &product);
    QHash<qint64, const BillingItemCollection *> lineById;
    for (const BillingItemCollection &line : lines)
        lineById.insert(line.id, &line);

    QHash<qint64, qint64> sold; // by product id
    QHash<qint64, int> paidLines; // by product id
    QHash<qint64, double> categoryProfit; // by category id
    QSet<qint64> saleLineIds;
    // These three are later matched with totals.credit, totals.profit and totals.sales.
    double unpaid = 0.0;
    double paidProfit = 0.0;
    double received = 0.0;
    for (PurchaseCollection &sale : sales) {
        QVERIFY2(!sale.identifier.isEmpty(), "a sale without its identifier");
        QVERIFY2(!saleIdentifiers.contains(sale.identifier), qPrintable(sale.identifier));
        saleIdentifiers.insert(sale.identifier);
        QVERIFY2(!sale.items.isEmpty(), "a sale without its lines");

        double total = 0.0;
        double profit = 0.0;
        QList<std::pair<qint64, double>> lineProfits; // category id, profit
        for (const auto &item : sale.items) {
            QVERIFY2(lineById.contains(item->id), "a sale line that is not stored");
            // The set spans all sales, so it also catches a line listed twice within one sale. Its
            // size later separates sale lines from stock intakes.
            QVERIFY2(!saleLineIds.contains(item->id), "a line in two sales");
            saleLineIds.insert(item->id);
            const Product *product = productById.value(item->productId);
            QVERIFY2(product, "a line of a product that is not stored");
            // Holds because the sale stream never changes a price after stocking.
            QCOMPARE(item->price, product->priceSelling);
            total += item->price * double(item->quantity);
            // Rounded per line, before summing. Product 2 is bought at 12.25 and sold at 14.5, so
            // three pieces earn 3 * 2.25 = 6.75.
            const double lineProfit = roundToCent(
                (product->priceSelling - product->priceBought) * double(item->quantity));
            profit += lineProfit;
            sold[item->productId] += item->quantity;
            const Product stored = *appDatabase().products().get(product->id);
            // Kept aside because how much of it counts for the category depends on the sale's
            // status, examined below.
            lineProfits.append({ stored.category.value()->id, lineProfit });
        }
        QCOMPARE(sale.totalAmount, total);
        // No discount is given in these sales, so both totals equal the sum of the lines.
        QCOMPARE(sale.totalPriceWdiscount, total);

        if (sale.purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid)) {
            // An absent figure becomes -1, which no correct value here can be, so a missing field
            // fails like a wrong one.
            QCOMPARE(sale.profit.value_or(-1), profit);
            QCOMPARE(sale.amountleftTobePaid.value_or(-1), 0.0);
            QCOMPARE(sale.creditProfit.value_or(-1), 0.0);
            paidProfit += profit;
            received += total;
            // Only paid sales are expected in a product's profit history, with one entry per line.
            for (const auto &item : sale.items)
                ++paidLines[item->productId];
            for (const auto &[category, lineProfit] : lineProfits)
                categoryProfit[category] += lineProfit;
        } else {
            // Any status but paid lands here. Of a total of 40, a rest of 40 must be pending and a
            // rest of 30 in progress; a rest of 0 belongs in the branch above.
            const double left = sale.amountleftTobePaid.value_or(-1);
            QVERIFY2(left > 0 && left <= total, "a credit sale's rest out of range");
            QCOMPARE(sale.purchaseStatus,
                purchaseStatusNumber(
                    left == total ? PurchaseStatus::pending : PurchaseStatus::inProgress));
            QCOMPARE(sale.creditProfit.value_or(-1), profit);
            QCOMPARE(sale.profit.value_or(-1), 0.0);
            QVERIFY2(sale.credit.value(), "a credit sale without its account");
            // The till takes no later payments: the rest is what the checkout left.
            QCOMPARE(sale.paidAtCheckout.value_or(-1), total - left);
            unpaid += left;
            received += total - left;
            // The category earns the paid share of each line's profit: 10 paid on 43.5 with a line
            // profit of 6.75 gives 10 / 43.5 * 6.75, about 1.55. The checks above ensure that
            // paidAtCheckout is set and that the total is not zero.
            for (const auto &[category, lineProfit] : lineProfits)
                categoryProfit[category] += roundToCent(*sale.paidAtCheckout / total * lineProfit);
        }
    }

    // Each account holds exactly what its sales say.
    double accountsLeft = 0.0;
    for (CreditCollection &account : accounts) {
        double amount = 0.0;
        double left = 0.0;
        for (const auto &sale : account.purchases) {
            amount += sale->totalAmount;
            left += sale->amountleftTobePaid.value_or(0);
        }
        QCOMPARE(account.amount, amount);
        QCOMPARE(account.amountLeft, left);
        QCOMPARE(account.amountPaid, amount - left);
        accountsLeft += account.amountLeft;
    }

    QCOMPARE(totals.credit, unpaid);
    // Catches a credit sale that is missing from the accounts' lists or appears in two of them.
    QCOMPARE(accountsLeft, unpaid);
    // Profit on credit sales is left out of this total until the sale is paid, though the
    // categories already count their share.
    QCOMPARE(totals.profit, paidProfit);
    QCOMPARE(totals.sales, received);

    // Every line not in a sale is one product's stock intake.
    QCOMPARE(lines.size(), products.size() + saleLineIds.size());
    double productsProfit = 0.0;
    for (Product &product : products) {
        // A product that was never sold has no entry in `sold`, and value() then gives 0.
        QCOMPARE(product.quantity, initialStock - sold.value(product.id));
        qint64 inBatches = 0;
        for (const ZakatCollection &batch : batches) {
            if (batch.productId == product.id)
                inBatches += batch.quantity;
        }
        // The batches must shrink together with the stock, so their quantities add up to what is
        // left, not to what was bought.
        QCOMPARE(inBatches, product.quantity);
        const QList<ProfitHistoryEntry> history = parseProfitHistory(product.profitHistory);
        QCOMPARE(history.size(), paidLines.value(product.id));
        double historyProfit = 0.0;
        for (const ProfitHistoryEntry &entry : history)
            historyProfit += entry.profit;
        // Checked per product first, so that a profit booked on the wrong product shows even when
        // the overall sum is right.
        QCOMPARE(historyProfit, product.profit);
        productsProfit += product.profit;
    }
    QCOMPARE(productsProfit, paidProfit);

    for (const CategoryCollection &category : categories) {
        QVERIFY2(
            nearlyEqual(category.categoryProfit.value_or(0), categoryProfit.value(category.id)),
            qPrintable(QStringLiteral("category %1: %2 stored, %3 sold")
                           .arg(category.name)
                           .arg(category.categoryProfit.value_or(0))
                           .arg(categoryProfit.value(category.id))));
    }
}

} // namespace kavorlent::faults

/*
 * Records paid and credit sales, undoes them, and stores clients with their credit accounts.
 * createPaidPurchase and recordCreditSale share a course: check the figures, book each line on its
 * product and category, then store the purchase that newPurchase fills. A paid line's profit is
 * booked at once through applySaleLine; a credit sale parks it in creditProfit, where
 * CreditService picks it up when payments clear the sale. What a line gave its category stays in
 * line->profit, and deletePurchase relies on it. The lines must have gone through saveBillingItems
 * first, because booking updates stored lines.
 */
#include "salesservice.h"

#include "appdatabase.h"
#include "billingitemrepository.h"
#include "clock.h"
#include "productrepository.h"
#include "storeerror.h"

#include "categoryrepository.h"
#include "clientrepository.h"
#include "creditrepository.h"
#include "identifiers.h"
#include "money.h"
#include "profithistory.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "salesteps.h"
#include "shopbounds.h"

#include <algorithm>
#include <cmath>

namespace kavorlent {

// `product` must not be null. The line copies name, price and barcode, so a later change to the
// product leaves them alone, and it refers to the product twice: by productId, which booking and
// deletion look up, and by link, which clearing a credit sale follows.
std::shared_ptr<BillingItemCollection> saleLineFor(
    const std::shared_ptr<Product> &product, qint64 quantity)
{
    auto line = std::make_shared<BillingItemCollection>();
    line->name = product->name;
    line->quantity = quantity;
    line->productId = product->id;
    line->price = product->priceSelling;
    line->barCode = product->barCode;
    line->dateAdded = Clock::now();
    line->updatedAt = line->dateAdded;
    line->product.setValue(product);
    return line;
}

double lineProfitOf(const Product &product, qint64 quantity)
{
    // Rounded after multiplying: a unit profit of 0.333 times 3 gives 1.00, where rounding each
    // unit first would give 0.99. Selling below the buying price gives a negative profit.
    return roundToCent((product.priceSelling - product.priceBought) * double(quantity));
}

namespace {

// Read anew at each call, so applySaleLine, which runs once per line, adds to what the line before
// it stored.
ProfitCollection runningTotals()
{
    std::optional<ProfitCollection> totals = ProfitRepository().getTotals();
    if (!totals)
        throw StoreError(QStringLiteral("The record of the running totals is missing."));
    return std::move(*totals);
}

// A sale's lines and total within what a shop can hold, before anything of it is written.
void checkSale(const SaleLines &lines, double total)
{
    if (!isShopAmount(total) || !isWholeCents(total))
        throw StoreError(
            QStringLiteral("The total of a sale must be whole cents between 0 and 1000000000000."));
    for (const auto &line : lines) {
        if (!isShopAmount(line->price) || line->quantity <= 0 || !isShopQuantity(line->quantity))
            throw StoreError(QStringLiteral(
                "A line of this sale has a price or a quantity beyond what a shop can hold."));
    }
}

// Fills what both kinds of sale share and stores nothing; profit, rest and status are the caller's
// to set before adding it.
std::shared_ptr<PurchaseCollection> newPurchase(const SaleLines &lines, double total)
{
    auto purchase = std::make_shared<PurchaseCollection>();
    purchase->identifier = newRandomUuidText();
    purchase->totalAmount = total;
    purchase->discount = 0.0;
    // With no discount this equals the total; clearing and deletion work from this figure, not
    // from totalAmount.
    purchase->totalPriceWdiscount = subtractMoney(total, purchase->discount);
    purchase->updatedAt = Clock::now();
    purchase->createdAt = Clock::now();
    for (const auto &line : lines)
        purchase->items.add(line);
    return purchase;
}

} // namespace

void SalesService::saveBillingItems(const SaleLines &lines)
{
    WriteTransaction transaction(appDatabase());
    QList<BillingItemCollection> stored;
    stored.reserve(qsizetype(lines.size()));
    for (const auto &line : lines)
        stored.append(*line);
    // addAll puts the new ids into the copies in `stored`, so they are copied back by position;
    // both lists must keep the same order.
    BillingItemRepository().addAll(stored);
    // The id joins the transaction with it: an abort takes it back from the line too.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i]->id = stored[qsizetype(i)].id;
    passSaleStep(SaleStep::LinesSaved);
    transaction.commit();
}

std::shared_ptr<PurchaseCollection> SalesService::createPaidPurchase(
    const SaleLines &lines, double total)
{
    WriteTransaction transaction(appDatabase());
    checkSale(lines, total);
    std::shared_ptr<PurchaseCollection> purchase = newPurchase(lines, total);
    purchase->creditProfit = 0.0;
    purchase->amountleftTobePaid = 0.0;
    purchase->purchaseStatus = purchaseStatusNumber(PurchaseStatus::paid);
    for (const auto &line : lines) {
        // Books the line and fills line->profit, which the sum below dereferences, so the booking
        // must come first.
        applySaleLine(*line);
        passSaleStep(SaleStep::LineApplied);
    }
    // The sale's profit is what its lines booked, in cart order.
    double profit = 0.0;
    for (const auto &line : lines)
        profit = addMoney(profit, *line->profit);
    requireFiniteFigures({ profit });
    purchase->profit = profit;
    PurchaseRepository().add(*purchase);
    passSaleStep(SaleStep::PurchaseStored);
    transaction.commit();
    return purchase;
}

// Reads the product and the totals itself and stores both before returning, so a sale with the
// same product on two lines takes off both quantities and adds both profits.
void SalesService::applySaleLine(BillingItemCollection &line)
{
    WriteTransaction transaction(appDatabase());
    Product product = findProductById(line.productId);
    ProfitCollection totals = runningTotals();
    // Selling 3 at 2.50, bought at 1.99, adds 1.53 to the profit figures and 7.50 to the sales
    // total.
    const double lineProfit = lineProfitOf(product, line.quantity);
    totals.profit = addMoney(totals.profit, lineProfit);
    totals.sales = addMoney(totals.sales, lineAmount(product.priceSelling, line.quantity));
    if (CategoryCollection *category = product.category.value()) {
        category->categoryProfit = addMoney(category->categoryProfit.value_or(0.0), lineProfit);
        requireFiniteFigures({ *category->categoryProfit });
        CategoryRepository().update(*category);
    }
    product.profit = addMoney(product.profit, lineProfit);
    product.quantity -= line.quantity;
    requireFiniteFigures({ lineProfit, totals.profit, totals.sales, product.profit });
    product.profitHistory
        = appendProfitHistory(product.profitHistory, { Clock::now(), lineProfit });
    ProfitRepository().update(totals);
    ProductRepository().update(product);
    // What deleting the sale takes back, whatever the prices are by then.
    line.profit = lineProfit;
    BillingItemRepository().update(line);
    transaction.commit();
}

// For a total of 100.00 with 25.00 paid and one line with a profit of 40.00, sales gain 25.00,
// credit gains 75.00, the category gains 10.00 and creditProfit becomes 40.00. The profit of the
// totals and of the product stays as it is until clearing.
std::shared_ptr<PurchaseCollection> SalesService::recordCreditSale(
    const SaleLines &lines, PurchaseStatus status, double amountPaid, double total)
{
    WriteTransaction transaction(appDatabase());
    checkSale(lines, total);
    if (!isShopAmount(amountPaid) || !isWholeCents(amountPaid))
        throw StoreError(
            QStringLiteral("The amount paid must be whole cents between 0 and 1000000000000."));
    const double amountLeft = subtractMoney(total, amountPaid);
    ProfitCollection totals = runningTotals();
    totals.sales = addMoney(totals.sales, amountPaid);
    totals.credit = addMoney(totals.credit, amountLeft);
    requireFiniteFigures({ totals.sales, totals.credit });
    ProfitRepository().update(totals);
    // The lines' profit waits on the sale until payments clear it; only the
    // categories get the share already paid.
    double creditProfit = 0.0;
    for (const auto &line : lines) {
        Product product = findProductById(line->productId);
        product.quantity -= line->quantity;
        const double lineProfit = lineProfitOf(product, line->quantity);
        // The line keeps what it gave its category: clearing the sale adds the rest.
        double booked = 0.0;
        // With nothing paid the share is 0, and skipping it also avoids 0 / 0 for a sale with a
        // total of 0.
        if (amountPaid > 0.0) {
            if (CategoryCollection *category = product.category.value()) {
                booked = roundToCent(amountPaid / total * lineProfit);
                category->categoryProfit = addMoney(category->categoryProfit.value_or(0.0), booked);
                requireFiniteFigures({ *category->categoryProfit });
                CategoryRepository().update(*category);
            }
        }
        requireFiniteFigures({ lineProfit });
        ProductRepository().update(product);
        // Set even when it is 0: an empty profit would make deletion treat the line as one stored
        // before lines kept theirs.
        line->profit = booked;
        BillingItemRepository().update(*line);
        // The whole line profit is parked, not just the part beyond `booked`, because the totals
        // and the product have received none of it.
        creditProfit = addMoney(creditProfit, lineProfit);
        passSaleStep(SaleStep::LineApplied);
    }
    std::shared_ptr<PurchaseCollection> purchase
        = createCreditPurchase(lines, status, amountLeft, creditProfit, total, amountPaid);
    transaction.commit();
    return purchase;
}

// Stores the sale only: stock, totals and the client's account are left to the caller. The figures
// handed in have to add up already; here they are only tested for being finite.
std::shared_ptr<PurchaseCollection> SalesService::createCreditPurchase(const SaleLines &lines,
    PurchaseStatus status, double amountLeft, double creditProfit, double total, double amountPaid)
{
    WriteTransaction transaction(appDatabase());
    requireFiniteFigures({ amountLeft, creditProfit, total, amountPaid });
    std::shared_ptr<PurchaseCollection> purchase = newPurchase(lines, total);
    purchase->profit = 0.0;
    purchase->creditProfit = creditProfit;
    // Kept beside the shrinking rest so that clearing can work out the share already booked for
    // lines that lack their own figure.
    purchase->paidAtCheckout = amountPaid;
    purchase->amountleftTobePaid = amountLeft;
    purchase->purchaseStatus = purchaseStatusNumber(status);
    PurchaseRepository().add(*purchase);
    passSaleStep(SaleStep::PurchaseStored);
    transaction.commit();
    return purchase;
}

Product SalesService::findProductById(qint64 id)
{
    std::optional<Product> product = ProductRepository().getById(id);
    if (!product)
        throw StoreError(QStringLiteral("A product of this sale no longer exists."));
    return std::move(*product);
}

namespace {

// Each line's share of a sale's profit: in the ratio of the lines' profit at today's
// prices, else of their recorded amounts, else in equal parts.
std::vector<double> profitShares(
    const QList<double> &todaysProfit, const QList<double> &recordedAmounts, double saleProfit)
{
    // Whole cents, the last share taking what the others leave, so they add up to the
    // sale's profit.
    const auto inCents = [saleProfit](std::vector<double> shares) {
        double given = 0.0;
        // Stops before the last share. A profit of 10.00 over three equal weights gives 3.33 and
        // 3.33 here, then 3.34 for the last.
        for (size_t i = 0; i + 1 < shares.size(); ++i) {
            shares[i] = roundToCent(shares[i]);
            given = addMoney(given, shares[i]);
        }
        if (!shares.empty())
            shares.back() = subtractMoney(saleProfit, given);
        return shares;
    };
    const auto spread = [saleProfit, &inCents](const QList<double> &weights) {
        double sum = 0.0;
        for (double weight : weights)
            sum = addMoney(sum, weight);
        std::vector<double> shares;
        // An empty result tells the code below to try the next weights. Profits of 5.00 and -5.00,
        // for example, sum to 0 and would divide by it.
        if (!std::isfinite(sum) || std::abs(sum) < 1e-9)
            return shares;
        for (double weight : weights)
            shares.push_back(saleProfit * weight / sum);
        return inCents(shares);
    };
    std::vector<double> shares = spread(todaysProfit);
    if (shares.empty())
        shares = spread(recordedAmounts);
    // Reached when neither set of weights has a usable sum. qMax matters for a sale without lines,
    // where the list stays empty but the division still runs.
    if (shares.empty())
        shares = inCents(std::vector<double>(
            size_t(todaysProfit.size()), saleProfit / double(qMax(1, todaysProfit.size()))));
    return shares;
}

} // namespace

// Works in order: find the stored sale, refuse if something is owed, then reverse the totals, the
// lines and the account, and remove the sale. Both refusals return before the first write, so
// leaving the transaction uncommitted loses nothing.
PurchaseDeletion SalesService::deletePurchase(const PurchaseCollection &purchase)
{
    WriteTransaction transaction(appDatabase());
    // The stored sale, not the caller's copy: its figures are the ones to take back,
    // and a sale deleted already must not be taken back twice.
    std::optional<PurchaseCollection> stored = purchase.id.isAssigned()
        ? appDatabase().purchases().get(purchase.id.value())
        : std::nullopt;
    if (!stored)
        return PurchaseDeletion::AlreadyDeleted;
    PurchaseCollection &sale = *stored;
    // A missing rest counts as 1.00 owed, so a sale without the figure is not deleted.
    if (!isNothingLeft(sale.amountleftTobePaid.value_or(1.0)))
        return PurchaseDeletion::HasCredit;

    // A credit sale still waiting for clearing has a profit of 0 here, so the profit total, which
    // has not received the parked profit, stays as it is.
    const double saleProfit = roundToCent(sale.profit.value_or(0.0));
    ProfitCollection totals = runningTotals();
    totals.sales = addMoney(totals.sales, -sale.totalPriceWdiscount);
    totals.profit = addMoney(totals.profit, -saleProfit);
    requireFiniteFigures({ totals.sales, totals.profit });
    ProfitRepository().update(totals);

    const auto lines = sale.items.members();
    // Each line keeps what it booked: on its category, and on its product once the sale
    // was paid (a credit sale paid in full at the checkout may wait for clearing).
    const bool everyLineKept = std::all_of(
        lines.begin(), lines.end(), [](const auto &line) { return line->profit.has_value(); });
    // Take a credit sale paid in full at the checkout but not yet cleared, with 40.00 booked on
    // its category: the category gives back 40.00 and the product 0.
    const bool productsBooked = sale.purchaseStatus == purchaseStatusNumber(PurchaseStatus::paid);
    std::vector<double> productShares, categoryShares;
    if (everyLineKept) {
        for (const auto &line : lines) {
            productShares.push_back(productsBooked ? *line->profit : 0.0);
            categoryShares.push_back(*line->profit);
        }
    } else {
        // Sales stored before the lines kept it: the sale's profit split over its lines.
        QList<double> todaysProfit;
        QList<double> recordedAmounts;
        for (const auto &line : lines) {
            const Product product = findProductById(line->productId);
            todaysProfit.append(lineProfitOf(product, line->quantity));
            recordedAmounts.append(lineAmount(line->price, line->quantity));
        }
        productShares = profitShares(todaysProfit, recordedAmounts, saleProfit);
        // With a line's own figure missing, category and product cannot be told apart, so both
        // give back the same share.
        categoryShares = productShares;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Read again for each line: two lines may share a product or a category.
        Product product = findProductById(lines[i]->productId);
        product.profit = addMoney(product.profit, -productShares[i]);
        requireFiniteFigures({ product.profit });
        if (CategoryCollection *category = product.category.value()) {
            category->categoryProfit
                = addMoney(category->categoryProfit.value_or(0.0), -categoryShares[i]);
            requireFiniteFigures({ *category->categoryProfit });
            CategoryRepository().update(*category);
        }
        ProductRepository().update(product);
        BillingItemRepository().remove(*lines[i]);
        passSaleStep(SaleStep::PurchaseLineReversed);
    }

    // Only a sale linked to an account enters here, and an account that is gone does not stop the
    // deletion. amountLeft is untouched because the sale has no rest: a sale of 100.00 takes
    // 100.00 off amount and amountPaid alike.
    if (const CreditCollection *linked = sale.credit.value()) {
        // Everything of it was paid, at the checkout or since: it leaves both figures.
        std::optional<CreditCollection> account = CreditRepository().getById(linked->id.value());
        if (account) {
            account->amount = subtractMoney(account->amount, sale.totalPriceWdiscount);
            account->amountPaid = subtractMoney(account->amountPaid, sale.totalPriceWdiscount);
            requireFiniteFigures({ account->amount, account->amountPaid });
            account->updatedAt = Clock::now();
            CreditRepository().update(*account);
        }
    }
    PurchaseRepository().remove(sale);
    transaction.commit();
    return PurchaseDeletion::Deleted;
}

void SalesService::saveClient(ClientCollection &client)
{
    WriteTransaction transaction(appDatabase());
    ClientRepository().saveWithLinks(client);
    passSaleStep(SaleStep::ClientChanged);
    transaction.commit();
}

ClientCollection SalesService::createClient(
    const QString &fullName, const QString &phoneNumber, const QString &email)
{
    // Trimmed for the test only: a name of nothing but blanks is refused, while blanks around a
    // real name are stored as given.
    if (fullName.trimmed().isEmpty())
        throw StoreError(QStringLiteral("A client needs a full name."));
    const DateTime now = Clock::now();
    ClientCollection client;
    client.fullName = fullName;
    client.phoneNumber = phoneNumber;
    client.email = email;
    client.createdAt = now;
    client.updatedAt = now;
    // The checkout's credit sales rely on every client having its account: both or neither.
    WriteTransaction transaction(appDatabase());
    ClientRepository().add(client);
    passSaleStep(SaleStep::ClientStored);
    // Comes after the add, which gives the client the id that the account's lookup needs.
    createCreditAccount(client);
    transaction.commit();
    return client;
}

void SalesService::createCreditAccount(const ClientCollection &client)
{
    const DateTime now = Clock::now();
    CreditCollection account;
    account.amount = 0.0;
    account.amountPaid = 0.0;
    account.amountLeft = 0.0;
    account.createdAt = now;
    account.updatedAt = now;
    // The id is tested first because an unassigned one has no value to look up; the account then
    // links to the client as stored, not to the caller's copy.
    std::optional<ClientCollection> stored
        = client.id.isAssigned() ? ClientRepository().getById(client.id.value()) : std::nullopt;
    if (!stored)
        throw StoreError(QStringLiteral("The client of this credit account is not stored."));
    account.client.setValue(std::make_shared<ClientCollection>(std::move(*stored)));
    CreditRepository().add(account);
}

} // namespace kavorlent

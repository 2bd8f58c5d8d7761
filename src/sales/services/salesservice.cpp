#include "salesservice.h"

#include "appdatabase.h"
#include "billingitemrepository.h"
#include "clock.h"
#include "productrepository.h"
#include "storeerror.h"
#include "supplierrepository.h"

#include "categoryrepository.h"
#include "clientrepository.h"
#include "creditrepository.h"
#include "identifiers.h"
#include "profithistory.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "salesteps.h"

#include <cmath>

namespace kavorlent {

namespace {

void setFields(Product &product, const ProductFields &fields)
{
    product.name = fields.name;
    product.barCode = fields.barCode;
    product.description = fields.description;
    product.quantity = fields.quantity;
    product.priceBought = fields.priceBought;
    product.priceSelling = fields.priceSelling;
}

} // namespace

Product SalesService::createProduct(const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier)
{
    if (!supplier)
        throw StoreError(QStringLiteral("A new product needs a supplier."));
    const DateTime now = Clock::now();
    Product product;
    setFields(product, fields);
    product.picture = fields.picture;
    product.profit = 0.0;
    product.supplierName = supplier->firstName;
    product.updatedAt = now;
    product.dateAdded = now;
    product.supplier.setValue(supplier);
    if (category)
        product.category.setValue(category);

    WriteTransaction transaction(appDatabase());
    ProductRepository().add(product);

    // The stock-intake line: supplier invoices are made from such recent lines.
    BillingItemCollection intake;
    intake.name = product.name;
    intake.barCode = product.barCode;
    intake.price = product.priceBought;
    intake.quantity = product.quantity;
    intake.productId = product.id;
    intake.dateAdded = now;
    intake.updatedAt = now;
    intake.product.setValue(std::make_shared<Product>(product));
    BillingItemRepository().add(intake);

    transaction.commit();
    return product;
}

Product SalesService::updateProduct(qint64 id, const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier)
{
    std::optional<Product> stored = ProductRepository().getById(id);
    if (!stored)
        throw StoreError(QStringLiteral("The product no longer exists."));
    Product &product = *stored;
    const DateTime now = Clock::now();
    setFields(product, fields);
    if (fields.picture)
        product.picture = fields.picture;
    product.updatedAt = now;
    product.dateAdded = now;
    if (category)
        product.category.setValue(category);
    if (supplier)
        product.supplier.setValue(supplier);
    if (const Supplier *linked = product.supplier.value())
        product.supplierName = linked->firstName;

    WriteTransaction transaction(appDatabase());
    ProductRepository().update(product);
    transaction.commit();
    return product;
}

Supplier SalesService::createSupplier(const QString &email, const QString &firstName,
    const QString &lastName, const QString &phonenumber, const std::optional<QString> &picture)
{
    const DateTime now = Clock::now();
    Supplier supplier;
    supplier.firstName = firstName;
    supplier.lastName = lastName;
    supplier.phonenumber = phonenumber;
    supplier.email = email;
    supplier.picture = picture;
    supplier.createdAt = now;
    supplier.updatedAt = now;
    SupplierRepository().add(supplier);
    return supplier;
}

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

namespace {

ProfitCollection runningTotals()
{
    std::optional<ProfitCollection> totals = ProfitRepository().getTotals();
    if (!totals)
        throw StoreError(QStringLiteral("The record of the running totals is missing."));
    return std::move(*totals);
}

std::shared_ptr<PurchaseCollection> newPurchase(const SaleLines &lines, double total)
{
    auto purchase = std::make_shared<PurchaseCollection>();
    purchase->identifier = newRandomUuidText();
    purchase->totalAmount = total;
    purchase->discount = 0.0;
    purchase->totalPriceWdiscount = total - purchase->discount;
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
    std::shared_ptr<PurchaseCollection> purchase = newPurchase(lines, total);
    purchase->creditProfit = 0.0;
    purchase->amountleftTobePaid = 0.0;
    purchase->purchaseStatus = purchaseStatusNumber(PurchaseStatus::paid);
    double profit = 0.0;
    for (const auto &line : lines) {
        const Product product = findProductById(line->productId);
        const double quantity = double(line->quantity);
        profit += product.priceSelling * quantity - product.priceBought * quantity;
    }
    purchase->profit = profit;
    for (const auto &line : lines) {
        applySaleLine(*line);
        passSaleStep(SaleStep::LineApplied);
    }
    PurchaseRepository().add(*purchase);
    passSaleStep(SaleStep::PurchaseStored);
    transaction.commit();
    return purchase;
}

void SalesService::applySaleLine(const BillingItemCollection &line)
{
    WriteTransaction transaction(appDatabase());
    Product product = findProductById(line.productId);
    ProfitCollection totals = runningTotals();
    const double quantity = double(line.quantity);
    const double lineProfit = (product.priceSelling - product.priceBought) * quantity;
    totals.profit += lineProfit;
    totals.sales += product.priceSelling * quantity;
    if (CategoryCollection *category = product.category.value()) {
        category->categoryProfit = category->categoryProfit.value_or(0.0) + lineProfit;
        CategoryRepository().update(*category);
    }
    product.profit += lineProfit;
    product.quantity -= line.quantity;
    product.profitHistory
        = appendProfitHistory(product.profitHistory, { Clock::now(), lineProfit });
    ProfitRepository().update(totals);
    ProductRepository().update(product);
    transaction.commit();
}

std::shared_ptr<PurchaseCollection> SalesService::recordCreditSale(
    const SaleLines &lines, PurchaseStatus status, double amountPaid, double total)
{
    WriteTransaction transaction(appDatabase());
    ProfitCollection totals = runningTotals();
    totals.sales += amountPaid;
    totals.credit += total - amountPaid;
    ProfitRepository().update(totals);
    // The lines' profit waits on the sale until payments clear it; only the
    // categories get the share already paid.
    double creditProfit = 0.0;
    for (const auto &line : lines) {
        Product product = findProductById(line->productId);
        product.quantity -= line->quantity;
        const double lineProfit
            = (product.priceSelling - product.priceBought) * double(line->quantity);
        if (amountPaid > 0.0) {
            if (CategoryCollection *category = product.category.value()) {
                category->categoryProfit
                    = category->categoryProfit.value_or(0.0) + amountPaid / total * lineProfit;
                CategoryRepository().update(*category);
            }
        }
        ProductRepository().update(product);
        creditProfit += lineProfit;
        passSaleStep(SaleStep::LineApplied);
    }
    std::shared_ptr<PurchaseCollection> purchase
        = createCreditPurchase(lines, status, total - amountPaid, creditProfit, total, amountPaid);
    transaction.commit();
    return purchase;
}

std::shared_ptr<PurchaseCollection> SalesService::createCreditPurchase(const SaleLines &lines,
    PurchaseStatus status, double amountLeft, double creditProfit, double total, double amountPaid)
{
    WriteTransaction transaction(appDatabase());
    std::shared_ptr<PurchaseCollection> purchase = newPurchase(lines, total);
    purchase->profit = 0.0;
    purchase->creditProfit = creditProfit;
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
    const auto spread = [saleProfit](const QList<double> &weights) {
        double sum = 0.0;
        for (double weight : weights)
            sum += weight;
        std::vector<double> shares;
        if (!std::isfinite(sum) || std::abs(sum) < 1e-9)
            return shares;
        for (double weight : weights)
            shares.push_back(saleProfit * weight / sum);
        return shares;
    };
    std::vector<double> shares = spread(todaysProfit);
    if (shares.empty())
        shares = spread(recordedAmounts);
    if (shares.empty())
        shares.assign(
            size_t(todaysProfit.size()), saleProfit / double(qMax(1, todaysProfit.size())));
    return shares;
}

} // namespace

QString SalesService::deletePurchase(const PurchaseCollection &purchase)
{
    WriteTransaction transaction(appDatabase());
    // The stored sale, not the caller's copy: its figures are the ones to take back,
    // and a sale deleted already must not be taken back twice.
    std::optional<PurchaseCollection> stored = purchase.id.isAssigned()
        ? appDatabase().purchases().get(purchase.id.value())
        : std::nullopt;
    if (!stored)
        return QStringLiteral("Purchase already deleted");
    PurchaseCollection &sale = *stored;
    if (sale.amountleftTobePaid.value_or(1.0) != 0.0)
        return QStringLiteral("Cannot delete purchase associated with a credit");

    const double saleProfit = sale.profit.value_or(0.0);
    ProfitCollection totals = runningTotals();
    totals.sales -= sale.totalPriceWdiscount;
    totals.profit -= saleProfit;
    ProfitRepository().update(totals);

    const auto lines = sale.items.members();
    QList<double> todaysProfit;
    QList<double> recordedAmounts;
    for (const auto &line : lines) {
        const Product product = findProductById(line->productId);
        const double quantity = double(line->quantity);
        todaysProfit.append((product.priceSelling - product.priceBought) * quantity);
        recordedAmounts.append(line->price * quantity);
    }
    const std::vector<double> shares = profitShares(todaysProfit, recordedAmounts, saleProfit);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Read again for each line: two lines may share a product or a category.
        Product product = findProductById(lines[i]->productId);
        product.profit -= shares[i];
        if (CategoryCollection *category = product.category.value()) {
            category->categoryProfit = category->categoryProfit.value_or(0.0) - shares[i];
            CategoryRepository().update(*category);
        }
        ProductRepository().update(product);
        BillingItemRepository().remove(*lines[i]);
        passSaleStep(SaleStep::PurchaseLineReversed);
    }

    if (const CreditCollection *linked = sale.credit.value()) {
        // Everything of it was paid, at the checkout or since: it leaves both figures.
        std::optional<CreditCollection> account = CreditRepository().getById(linked->id.value());
        if (account) {
            account->amount -= sale.totalPriceWdiscount;
            account->amountPaid -= sale.totalPriceWdiscount;
            account->updatedAt = Clock::now();
            CreditRepository().update(*account);
        }
    }
    PurchaseRepository().remove(sale);
    transaction.commit();
    return QStringLiteral("Purchase Deleted Successfully");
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
    std::optional<ClientCollection> stored
        = client.id.isAssigned() ? ClientRepository().getById(client.id.value()) : std::nullopt;
    if (!stored)
        throw StoreError(QStringLiteral("The client of this credit account is not stored."));
    account.client.setValue(std::make_shared<ClientCollection>(std::move(*stored)));
    CreditRepository().add(account);
}

} // namespace kavorlent

/*
 * Produces a synthetic shop from a fixed random seed and keeps it in a cache folder whose name
 * encodes its size. openBenchShop asks shopDirectory for a finished folder; only when the
 * completion marker is missing does that take a lock, run generateShop into a side folder and move
 * the result into place. generateShop first draws the sales in memory, then writes categories,
 * suppliers, products, stock batches, clients, sales and totals in that order, because later
 * records use links, dates and sums from earlier steps. These steps share one random generator, so
 * the order of draws decides the data.
 */
#include "shopgenerator.h"

#include "billingitemrepository.h"
#include "categoryrepository.h"
#include "clientrepository.h"
#include "creditrepository.h"
#include "picture.h"
#include "productrepository.h"
#include "profithistory.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "storeerror.h"
#include "storeinforepository.h"
#include "supplierrepository.h"
#include "zakatrepository.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#ifndef KAVORLENT_BENCH_CACHE_DIR
// Used only when the build does not define the macro. Being relative, this path is then resolved
// against the working directory of the process.
#define KAVORLENT_BENCH_CACHE_DIR "bench-cache"
#endif

namespace kavorlent::bench {

namespace {

// Raise when the generated data changes, so that older caches are made again.
constexpr int generatorVersion = 1;
constexpr quint64 seed = 20261130;
// Name of the empty file whose presence in a shop's folder says that generation finished.
const QString completeMarker = QStringLiteral("complete");

// French, English and Arabic words, mixed in names and descriptions.
constexpr std::array words { "lait", "fromage", "pain", "beurre", "sucre", "farine", "huile",
    "savon", "biscuit", "confiture", "chocolat", "café", "thé", "jus", "eau", "riz", "pâtes", "sel",
    "poivre", "miel", "yaourt", "crème", "œuf", "citron", "orange", "pomme", "tomate", "oignon",
    "épices", "vanille", "milk", "cheese", "bread", "butter", "sugar", "flour", "oil", "soap",
    "cookie", "jam", "coffee", "tea", "juice", "water", "rice", "pasta", "salt", "pepper", "honey",
    "cream", "lemon", "apple", "garlic", "mint", "family", "classic", "fresh", "light", "extra",
    "premium", "حليب", "جبن", "خبز", "زبدة", "سكر", "دقيق", "زيت", "صابون", "بسكويت", "مربى",
    "قهوة", "شاي", "عصير", "ماء", "أرز", "معكرونة", "ملح", "فلفل", "عسل", "قشطة", "ليمون", "تفاح",
    "طماطم", "بصل", "نعناع", "عائلي", "طازج", "ممتاز", "كبير", "صغير" };
// Appended to roughly one product name in three.
constexpr std::array sizes { "250g", "500g", "1kg", "2kg", "33cl", "1L", "1.5L", "x6", "x12" };

// Source of the generated randomness. The standard fixes the output of mt19937_64 for a given
// seed, whereas its distribution classes may differ between libraries, so numbers are derived from
// the raw output here. A draw added, removed or moved shifts the values after it, which calls for
// a new generatorVersion. below() needs n > 0, as it divides by n.
class Random {
public:
    explicit Random(quint64 seedValue)
        : m_engine(seedValue)
    {
    }
    quint64 next() { return m_engine(); }
    // 0 <= result < n (the tiny bias of the modulo does not matter here).
    qint64 below(qint64 n) { return qint64(m_engine() % quint64(n)); }
    double between(double low, double high)
    {
        return low + (high - low) * double(m_engine() >> 11) * (1.0 / 9007199254740992.0);
    }
    QString word() { return QString::fromUtf8(words[size_t(below(qint64(words.size())))]); }
    QString uuid()
    {
        // Two 64-bit draws, each padded to 16 hex digits, give the 32 digits that are then cut
        // into groups of 8, 4, 4, 4 and 12.
        const quint64 a = next(), b = next();
        QString hex = QStringLiteral("%1%2")
                          .arg(a, 16, 16, QLatin1Char('0'))
                          .arg(b, 16, 16, QLatin1Char('0'));
        // Digit 12 opens the third group, where a UUID states its version: 4, the random kind.
        hex[12] = QLatin1Char('4');
        return hex.left(8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4)
            + u'-' + hex.mid(20);
    }

private:
    std::mt19937_64 m_engine;
};

QString capitalized(QString text)
{
    // An empty text has no first character to replace. Arabic letters have no case and come
    // through unchanged.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// One line of a sale. The position turns into a record id by adding 1.
struct PlannedLine {
    int product; // 0-based position
    int quantity;
};

// A sale whose lines are the lineCount entries of SalesPlan::lines starting at firstLine. Indexes
// are used rather than pointers because the vector still grows while sales are planned.
struct PlannedSale {
    DateTime createdAt;
    int firstLine;
    int lineCount;
    // 0-based position of the client when the sale is on credit.
    int client; // -1 for a paid sale
};

// The sales and their lines, drawn before anything is written so that products
// can be stored with the history and quantities those sales leave behind.
struct SalesPlan {
    std::vector<PlannedSale> sales;
    std::vector<PlannedLine> lines;
};

// Draws the times first and sorts them, then gives each sale its line count, client and lines. The
// sales come out oldest first, which the profit histories and the order of the stored sales rely
// on.
SalesPlan planSales(const ShopSize &size, Random &random)
{
    SalesPlan plan;
    const DateTime end = shopNow();
    const qint64 span = qint64(size.days) * microsecondsPerDay;
    std::vector<qint64> times(size_t(size.sales));
    // below(span) is at most span - 1, so times run from exactly size.days before the end up to
    // one microsecond before it; no sale falls on shopNow() itself.
    for (qint64 &time : times)
        time = end.microsecondsSinceEpoch() - 1 - random.below(span);
    std::sort(times.begin(), times.end());

    // Line counts vary from 1 to 9, in pairs that keep the exact total.
    const int average = size.sales > 0 ? size.lines / size.sales : 0;
    // Lines not yet handed out. With an average of 5, the first sale of a pair draws 1 to 9 and
    // its partner gets 10 minus that: 7 is followed by 3.
    int remaining = size.lines;
    for (int s = 0; s < size.sales; ++s) {
        int count = average;
        if (average > 1 && s % 2 == 0 && s + 1 < size.sales)
            count = 1 + int(random.below(2 * average - 1));
        else if (average > 1 && s % 2 == 1)
            count = 2 * average - plan.sales.back().lineCount;
        // The last sale takes whatever is left, which absorbs the remainder of the division. For 3
        // sales and 17 lines the average is 5, the pair uses 10 and the last sale gets 7.
        if (s == size.sales - 1)
            count = remaining;
        remaining -= count;
        // One sale in creditSaleEvery on average, not at fixed intervals. The client is drawn only
        // for credit sales, and without clients every sale is paid and neither draw is made.
        const int client = size.clients > 0 && random.below(size.creditSaleEvery) == 0
            ? int(random.below(size.clients))
            : -1;
        plan.sales.push_back({ DateTime::fromMicrosecondsSinceEpoch(times[size_t(s)]),
            int(plan.lines.size()), count, client });
        // Braced initializers are evaluated left to right, so the product is drawn before the
        // quantity (1 to 5) with any compiler. The same product may appear twice in one sale.
        for (int l = 0; l < count; ++l)
            plan.lines.push_back({ int(random.below(size.products)), 1 + int(random.below(5)) });
    }
    return plan;
}

// Prices depend on the 0-based position alone, so the plan, products, batches and sale lines agree
// without reading each other. They go from 20.00 to 1019.75 in steps of 0.25; position 1 gives 20
// + 37 / 4 = 29.25.
double priceBoughtOf(int product)
{
    return 20.0 + double((product * 37) % 4000) / 4.0;
}

// Purchase price plus 25 percent, rounded to two decimals: 29.25 becomes 36.5625, then 36.56.
// Profits are computed from this rounded price.
double priceSellingOf(int product)
{
    return std::round(priceBoughtOf(product) * 1.25 * 100.0) / 100.0;
}

// Runs steps inside one write transaction. When steps throws, commit is not reached and the
// exception goes on to the caller.
template<class Steps> void inTransaction(AppDatabase &database, Steps &&steps)
{
    WriteTransaction transaction(database);
    steps();
    transaction.commit();
}

} // namespace

// Counts are rounded and kept at 1 or more, so that later modulo operations and draws have
// something to divide by. Categories, days and the picture settings stay as they are.
ShopSize ShopSize::scaled(double factor) const
{
    const auto part = [factor](int n) { return std::max(1, int(std::lround(n * factor))); };
    ShopSize size = *this;
    size.products = part(products);
    size.sales = part(sales);
    // Keeps the whole-number average of lines per sale instead of scaling the lines themselves: at
    // 0.01 there are 2000 sales and 2000 * 5 = 10000 lines. The unscaled sales must not be 0.
    size.lines = size.sales * (lines / sales);
    size.clients = part(clients);
    size.batches = part(batches);
    // Suppliers shrink only below a factor of 0.1: at 0.5 all 200 stay, at 0.01 there are 20.
    size.suppliers = std::min(suppliers, part(suppliers * 10));
    return size;
}

// Gives, for example, shop-v1-p1000-s2000-l10000-c50-b1000 at a scale of 0.01. Categories,
// suppliers, days, the credit rate and the picture settings are not part of it, so changing one of
// their defaults also needs a new generatorVersion, or a cached shop with the old values is
// reused.
QString ShopSize::tag() const
{
    return QStringLiteral("shop-v%1-p%2-s%3-l%4-c%5-b%6")
        .arg(generatorVersion)
        .arg(products)
        .arg(sales)
        .arg(lines)
        .arg(clients)
        .arg(batches);
}

DateTime shopNow()
{
    // 2026-11-30 12:00:00 UTC.
    return DateTime::fromMicrosecondsSinceEpoch(1796040000LL * microsecondsPerSecond);
}

ShopSize benchShopSize()
{
    // An unset or unreadable variable leaves ok false, and a factor of 1 or more is ignored; each
    // of these gives the full size.
    bool ok = false;
    const double factor = qEnvironmentVariable("KAVORLENT_BENCH_SCALE").toDouble(&ok);
    return ok && factor > 0.0 && factor < 1.0 ? ShopSize().scaled(factor) : ShopSize();
}

QString benchCacheDirectory()
{
    const QString configured = qEnvironmentVariable("KAVORLENT_BENCH_CACHE");
    return configured.isEmpty() ? QString::fromUtf8(KAVORLENT_BENCH_CACHE_DIR) : configured;
}

QString frequentWord()
{
    // Names and descriptions hold this word as "lait" or "Lait", so a search finds it only when it
    // ignores letter case.
    return QStringLiteral("LAIT");
}

QString absentWord()
{
    return QStringLiteral("zqxv");
}

QString productCode(int position)
{
    // A bijection of the position onto 11 digits behind a "2", then the EAN-13 check digit.
    const qint64 body = (qint64(position) * 7919 + 12345) % 100000000000LL;
    // Position 1 gives 7919 + 12345 = 20264, padded to 00000020264 behind the 2. As 7919 shares no
    // factor with 10, different positions keep different codes until the 11 digits wrap.
    QString code = QStringLiteral("2%1").arg(body, 11, 10, QLatin1Char('0'));
    // Digits at odd indexes weigh 3, the others 1. For 200000020264 the sum is 2 + 6 + 6 + 6 + 12
    // = 32, so the check digit is 8 and the code 2000000202648. The outer modulo turns a result of
    // 10 into 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (code[i].unicode() - '0') * (i % 2 ? 3 : 1);
    code += QChar(u'0' + (10 - sum % 10) % 10);
    return code;
}

// Expects an empty store: links by number assume that the n-th product or client added has id n.
// Each group of records is committed by itself, so a failure midway leaves the earlier groups in
// the store; shopDirectory deals with that by discarding the folder.
void generateShop(AppDatabase &database, const ShopSize &size)
{
    Random random(seed);
    const SalesPlan plan = planSales(size, random);
    const DateTime end = shopNow();
    const DateTime start = end.addMicroseconds(-qint64(size.days) * microsecondsPerDay);
    const auto instantBetween = [&random](DateTime from, DateTime to) {
        // At least one microsecond, because below() cannot take 0. The result lies in [from, to),
        // and is from itself when both instants are equal.
        const qint64 span
            = std::max<qint64>(1, to.microsecondsSinceEpoch() - from.microsecondsSinceEpoch());
        return from.addMicroseconds(random.below(span));
    };

    // What the planned paid sales did to each product.
    std::vector<QList<ProfitHistoryEntry>> history(size_t(size.products));
    std::vector<qint64> sold(size_t(size.products), 0);
    std::vector<double> categoryProfit(size_t(size.categories), 0.0);
    double totalSales = 0.0, totalProfit = 0.0, totalCredit = 0.0;
    for (const PlannedSale &sale : plan.sales) {
        for (int l = sale.firstLine; l < sale.firstLine + sale.lineCount; ++l) {
            const PlannedLine &line = plan.lines[size_t(l)];
            const double profit
                = (priceSellingOf(line.product) - priceBoughtOf(line.product)) * line.quantity;
            sold[size_t(line.product)] += line.quantity;
            // Credit sales count towards the category's profit too, while the product histories,
            // totalProfit and totalSales take paid sales only.
            categoryProfit[size_t(line.product % size.categories)] += profit;
            if (sale.client < 0) {
                // The plan is sorted by time, so each product's entries are appended oldest first.
                history[size_t(line.product)].append({ sale.createdAt, profit });
                totalProfit += profit;
                totalSales += priceSellingOf(line.product) * line.quantity;
            } else {
                // Credit is summed at the selling price, the same amounts that end up as the
                // clients' debts below.
                totalCredit += priceSellingOf(line.product) * line.quantity;
            }
        }
    }

    // Kept in memory after writing, because products link to them by position modulo the number of
    // categories. Suppliers are kept for the same reason.
    std::vector<std::shared_ptr<CategoryCollection>> categories;
    inTransaction(database, [&] {
        for (int c = 0; c < size.categories; ++c) {
            auto category = std::make_shared<CategoryCollection>();
            // The number keeps names apart when the same word is drawn twice.
            category->name = capitalized(random.word()) + QStringLiteral(" %1").arg(c + 1);
            category->createdAt = category->updatedAt = instantBetween(start, start.addSecs(86400));
            category->categoryProfit = categoryProfit[size_t(c)];
            CategoryRepository(database).add(*category);
            categories.push_back(category);
        }
    });
    std::vector<std::shared_ptr<Supplier>> suppliers;
    inTransaction(database, [&] {
        for (int s = 0; s < size.suppliers; ++s) {
            auto supplier = std::make_shared<Supplier>();
            supplier->firstName = capitalized(random.word());
            supplier->lastName = capitalized(random.word());
            supplier->phonenumber = QStringLiteral("0%1").arg(550000000 + s * 7);
            supplier->email = QStringLiteral("supplier%1@example.com").arg(s + 1);
            supplier->createdAt = instantBetween(start, start.addSecs(7 * 86400));
            supplier->updatedAt = supplier->createdAt;
            SupplierRepository(database).add(*supplier);
            suppliers.push_back(supplier);
        }
    });

    // Products in transactions of a few megabytes each (pictures live in records).
    constexpr int productsPerTransaction = 2000;
    // Filled while products are written and read again for the stock batches, so no batch is dated
    // before its product.
    std::vector<DateTime> productAdded(size_t(size.products));
    for (int first = 0; first < size.products; first += productsPerTransaction) {
        inTransaction(database, [&] {
            const ProductRepository products(database);
            const ZakatRepository batches(database);
            const int last = std::min(size.products, first + productsPerTransaction);
            for (int p = first; p < last; ++p) {
                Product product;
                const int wordCount = 2 + int(random.below(3));
                QStringList name { capitalized(random.word()) };
                for (int w = 1; w < wordCount; ++w)
                    name.append(random.word());
                if (random.below(3) == 0)
                    name.append(QString::fromUtf8(sizes[size_t(random.below(sizes.size()))]));
                product.name = name.join(u' ');
                if (random.below(2) == 0) {
                    QStringList description;
                    const int descriptionWords = 4 + int(random.below(5));
                    for (int w = 0; w < descriptionWords; ++w)
                        description.append(random.word());
                    product.description = description.join(u' ');
                }
                // productCode counts from 1 like the ids, while p counts from 0.
                product.barCode = productCode(p + 1);
                product.priceBought = priceBoughtOf(p);
                product.priceSelling = priceSellingOf(p);
                product.quantity = 50 + random.below(200);
                product.dateAdded = instantBetween(start, end);
                product.updatedAt = instantBetween(product.dateAdded, end);
                productAdded[size_t(p)] = product.dateAdded;
                const QList<ProfitHistoryEntry> &entries = history[size_t(p)];
                for (const ProfitHistoryEntry &entry : entries)
                    product.profit += entry.profit;
                if (!entries.isEmpty())
                    product.profitHistory = profitHistoryText(entries);
                // With 20 this picks positions 19, 39, 59 and so on. A value of 0 turns pictures
                // off, and testing it first avoids a modulo by zero.
                if (size.pictureEvery > 0 && p % size.pictureEvery == size.pictureEvery - 1) {
                    // Left uninitialized because the loop overwrites each byte, taking the top 8
                    // bits of a fresh draw. The picture size therefore also changes the draws that
                    // follow.
                    QByteArray bytes(size.pictureBytes, Qt::Uninitialized);
                    for (char &b : bytes)
                        b = char(random.next() >> 56);
                    product.picture = pictureText(bytes);
                }
                const auto &supplier = suppliers[size_t(p % size.suppliers)];
                // The supplier's name is stored as text in addition to the link, so both must come
                // from the same supplier.
                product.supplierName = supplier->firstName + u' ' + supplier->lastName;
                product.category.setValue(categories[size_t(p % size.categories)]);
                product.supplier.setValue(supplier);
                products.add(product);
            }
        });
    }

    // Stock batches: one per product first, the rest spread over the catalogue.
    constexpr int batchesPerTransaction = 20000;
    for (int first = 0; first < size.batches; first += batchesPerTransaction) {
        inTransaction(database, [&] {
            const ZakatRepository batches(database);
            const int last = std::min(size.batches, first + batchesPerTransaction);
            for (int b = first; b < last; ++b) {
                // The first size.products batches go to products 0, 1, 2 and so on; only batches
                // beyond that pick a product at random. With the default sizes, equal in number,
                // each product gets exactly one.
                const int p = b < size.products ? b : int(random.below(size.products));
                ZakatCollection batch;
                batch.productId = p + 1;
                batch.price = priceBoughtOf(p);
                batch.quantity = 10 + random.below(100);
                // A product's first batch carries the date of the product itself; further ones
                // fall between that date and the shop's now.
                batch.dateAdded = b < size.products ? productAdded[size_t(p)]
                                                    : instantBetween(productAdded[size_t(p)], end);
                batch.updatedAt = batch.dateAdded;
                batches.add(batch);
            }
        });
    }

    // Clients, each with a credit account holding what its credit sales left unpaid.
    std::vector<double> owed(size_t(size.clients), 0.0);
    // Summed before any account is written, so each account can be stored once with its final
    // amount.
    for (const PlannedSale &sale : plan.sales) {
        if (sale.client < 0)
            continue;
        for (int l = sale.firstLine; l < sale.firstLine + sale.lineCount; ++l) {
            const PlannedLine &line = plan.lines[size_t(l)];
            owed[size_t(sale.client)] += priceSellingOf(line.product) * line.quantity;
        }
    }
    std::vector<std::shared_ptr<CreditCollection>> accounts;
    inTransaction(database, [&] {
        for (int c = 0; c < size.clients; ++c) {
            ClientCollection client { ReadFromStore {} };
            client.identityForClient = random.uuid();
            client.fullName = capitalized(random.word()) + u' ' + capitalized(random.word());
            client.phoneNumber = QStringLiteral("0%1").arg(660000000 + c * 13);
            if (c % 3 == 0)
                client.email = QStringLiteral("client%1@example.com").arg(c + 1);
            client.createdAt = instantBetween(start, end);
            client.updatedAt = client.createdAt;
            ClientRepository(database).add(client);
            auto account = std::make_shared<CreditCollection>();
            account->amount = owed[size_t(c)];
            account->amountPaid = 0.0;
            // Nothing has been paid back in a generated shop, so the amount left equals the whole
            // amount.
            account->amountLeft = owed[size_t(c)];
            account->createdAt = account->updatedAt = client.createdAt;
            account->client.setValue(client);
            CreditRepository(database).add(*account);
            // Position c in this list is the client's position in the plan, which is how the
            // credit sales below find their account.
            accounts.push_back(account);
        }
    });

    // Sales with their lines, oldest first, so ids follow the sale dates.
    constexpr int salesPerTransaction = 5000;
    for (int first = 0; first < size.sales; first += salesPerTransaction) {
        inTransaction(database, [&] {
            const int last = std::min(size.sales, first + salesPerTransaction);
            // A fresh list per transaction, holding the lines of its sales in plan order. The
            // lines are stored first, and the purchases built from them follow in the same
            // transaction.
            QList<BillingItemCollection> lines;
            for (int s = first; s < last; ++s) {
                const PlannedSale &sale = plan.sales[size_t(s)];
                for (int l = sale.firstLine; l < sale.firstLine + sale.lineCount; ++l) {
                    const PlannedLine &planned = plan.lines[size_t(l)];
                    BillingItemCollection line;
                    line.name = QStringLiteral("Product %1").arg(planned.product + 1);
                    line.barCode = productCode(planned.product + 1);
                    line.price = priceSellingOf(planned.product);
                    line.quantity = planned.quantity;
                    line.productId = planned.product + 1;
                    line.dateAdded = line.updatedAt = sale.createdAt;
                    // Only the id is filled in for the link, which spares reading the stored
                    // product back for each line.
                    Product target;
                    target.id = planned.product + 1;
                    line.product.setValue(target);
                    lines.append(std::move(line));
                }
            }
            BillingItemRepository(database).addAll(lines);
            // Runs through the list across all sales of this transaction. It starts at 0 each
            // time, unlike firstLine, which counts from the start of the plan; both loops must
            // visit sales and lines in the same order, or purchases would get the lines of others.
            qsizetype next = 0;
            for (int s = first; s < last; ++s) {
                const PlannedSale &sale = plan.sales[size_t(s)];
                PurchaseCollection purchase;
                purchase.identifier = random.uuid();
                double total = 0.0, profit = 0.0;
                for (int l = 0; l < sale.lineCount; ++l, ++next) {
                    const BillingItemCollection &line = lines[next];
                    total += line.price * double(line.quantity);
                    // Same formula as in the plan, so the purchases add up to the stored totals,
                    // apart from floating-point rounding. The product's position is its id minus
                    // 1.
                    profit += (line.price - priceBoughtOf(int(line.productId - 1)))
                        * double(line.quantity);
                    purchase.items.add(std::make_shared<BillingItemCollection>(line));
                }
                // No discount is generated, so both amounts are the same.
                purchase.totalAmount = purchase.totalPriceWdiscount = total;
                purchase.createdAt = purchase.updatedAt = sale.createdAt;
                // A paid sale books its profit at once; a credit sale keeps it in creditProfit and
                // leaves the whole total to be paid. This matches the split between totals and
                // debts made from the plan.
                if (sale.client < 0) {
                    purchase.purchaseStatus = 3; // paid
                    purchase.profit = profit;
                    purchase.creditProfit = 0.0;
                    purchase.amountleftTobePaid = 0.0;
                } else {
                    purchase.purchaseStatus = 1; // pending
                    purchase.clientId = sale.client + 1;
                    purchase.profit = 0.0;
                    purchase.creditProfit = profit;
                    purchase.amountleftTobePaid = total;
                    purchase.paidAtCheckout = 0.0;
                    purchase.credit.setValue(accounts[size_t(sale.client)]);
                }
                PurchaseRepository(database).add(purchase);
            }
        });
    }

    // The running totals go into a single profit record, the one the dashboard benchmark reads as
    // number 1.
    inTransaction(database, [&] {
        ProfitCollection totals;
        totals.sales = totalSales;
        totals.profit = totalProfit;
        totals.credit = totalCredit;
        ProfitRepository(database).add(totals);
        StoreCollection shop;
        shop.storeName = QStringLiteral("Kavorlent");
        shop.storeAddress = QStringLiteral("1 rue du Marché");
        shop.phoneNumber = QStringLiteral("0550000000");
        StoreInfoRepository(database).add(shop);
    });
}

QString shopDirectory(const ShopSize &size)
{
    const QDir cache(benchCacheDirectory());
    if (!cache.mkpath(QStringLiteral(".")))
        throw StoreError(QStringLiteral("The folder %1 could not be created.").arg(cache.path()));
    const QString folder = cache.absoluteFilePath(size.tag());
    // Checked before locking, so that a finished shop is reused without waiting for a lock.
    if (QFile::exists(QDir(folder).filePath(completeMarker)))
        return folder;

    QLockFile lock(folder + QStringLiteral(".lock"));
    // With 0 the lock's age never makes it stale. Generation may outlast Qt's default of 30
    // seconds, after which a waiting run could otherwise take the lock over.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw StoreError(QStringLiteral("The lock of %1 could not be taken.").arg(folder));
    if (QFile::exists(QDir(folder).filePath(completeMarker)))
        return folder; // another run made it meanwhile

    // Made aside and moved into place whole, so a broken run leaves no half shop.
    const QString partial = folder + QStringLiteral(".partial");
    // Clears what a broken run left behind. A folder under the final name without its marker must
    // go as well, since it would block the rename at the end.
    QDir(partial).removeRecursively();
    QDir(folder).removeRecursively();
    // The store is generated under its own instance name, which close() needs below, and its file
    // is renamed to "default" only afterwards.
    const QString instance = QStringLiteral("generating-") + size.tag();
    {
        AppDatabase &database = AppDatabase::open(partial, instance);
        try {
            generateShop(database, size);
        } catch (...) {
            // Closed before the exception goes on, so the instance does not stay open. The partial
            // folder remains until the next run removes it.
            AppDatabase::close(instance);
            throw;
        }
        AppDatabase::close(instance);
    }
    QDir dir(partial);
    // The store must be closed by now, since its files are renamed and deleted here. The lock file
    // still bears the generating name and is removed only once the rename has succeeded.
    if (!dir.rename(instance, QStringLiteral("default"))
        || !QFile::remove(dir.filePath(instance + QStringLiteral("-lock"))))
        throw StoreError(
            QStringLiteral("The generated shop in %1 could not be named.").arg(partial));
    // Written into the partial folder before the move, so the final folder appears with its marker
    // already inside; made after it, a run stopped in between would leave a whole shop that counts
    // as missing.
    QFile marker(dir.filePath(completeMarker));
    if (!marker.open(QIODevice::WriteOnly) || !QDir().rename(partial, folder))
        throw StoreError(
            QStringLiteral("The generated shop could not be moved to %1.").arg(folder));
    return folder;
}

AppDatabase &openBenchShop()
{
    // Comes first because it may throw, in which case the clock is left as it was.
    const QString folder = shopDirectory(benchShopSize());
    Clock::setFixedNow(shopNow());
    // A store that is already open is returned as it is, without comparing its folder; the clock
    // has been fixed in either case.
    if (AppDatabase *open = AppDatabase::instance())
        return *open;
    return AppDatabase::open(folder);
}

void closeBenchShop()
{
    AppDatabase::close();
}

} // namespace kavorlent::bench

// A till that never stops: opens the shop's store in the Documents folder as the
// program does, stocks it on the first start, then records sales of every kind
// through the checkout's recording, one after the other, until it is killed. It
// prints "recorded <identifier>" once a sale is committed, and only then.
#include "appdatabase.h"
#include "catalogueservice.h"
#include "categoryrepository.h"
#include "clientrepository.h"
#include "clock.h"
#include "productrepository.h"
#include "salerecording.h"
#include "salesservice.h"
#include "startup.h"
#include "zakatrepository.h"

#include "shopstock.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

using namespace kavorlent;

namespace {

// Everything goes into one write(), so a kill midway leaves no products and the next start stocks
// again from scratch. LedgerCheck relies on the counts, prices and quantities used here.
void stockTheShop()
{
    appDatabase().write([] {
        auto supplier = std::make_shared<Supplier>(CatalogueService().createSupplier(
            QStringLiteral("karim@example.com"), QStringLiteral("Karim"), QStringLiteral("Benali"),
            QStringLiteral("0550000000"), std::nullopt));
        std::vector<std::shared_ptr<CategoryCollection>> categories;
        for (const char *name : { "Groceries", "Drinks" }) {
            auto category = std::make_shared<CategoryCollection>();
            category->name = QString::fromUtf8(name);
            category->categoryProfit = 0.0;
            category->createdAt = category->updatedAt = Clock::now();
            CategoryRepository().add(*category);
            categories.push_back(category);
        }
        for (int i = 0; i < faults::stockedProducts; ++i) {
            ProductFields fields;
            fields.name = faults::productName(i);
            fields.barCode = faults::productCode(i);
            // A cart takes at most 5 pieces of a product, so this stock lasts for at least 200000
            // sales.
            fields.quantity = faults::initialStock;
            fields.priceBought = faults::buyingPrice(i);
            fields.priceSelling = faults::sellingPrice(i);
            // Alternates the categories: products 0, 2 and 4 go to the first, 1, 3 and 5 to the
            // second.
            const Product product
                = CatalogueService().createProduct(fields, categories[size_t(i % 2)], supplier);
            // One batch holds the product's whole opening stock, since LedgerCheck expects batches
            // and stock to agree from the start.
            ZakatCollection batch;
            batch.productId = product.id;
            batch.price = product.priceBought;
            batch.quantity = product.quantity;
            batch.dateAdded = batch.updatedAt = Clock::now();
            ZakatRepository().add(batch);
        }
        for (int i = 0; i < faults::clientsWithAccounts; ++i) {
            auto client = std::make_shared<ClientCollection>();
            client->fullName = QStringLiteral("Client %1").arg(i + 1);
            client->createdAt = Clock::now();
            // Client and account are both stored before the link between them is set and saved.
            // Credit sales later find the account through client.credit.
            appDatabase().clients().put(*client);
            CreditCollection account;
            account.createdAt = account.updatedAt = client->createdAt;
            appDatabase().credits().put(account);
            account.client.setValue(client);
            account.client.save();
        }
    });
}

// Draws a cart of one to three lines with 1 to 5 pieces each; the upper bounds passed to bounded()
// are excluded. `products` must not be empty.
SaleLines cartOf(const QList<Product> &products, QRandomGenerator &random)
{
    SaleLines cart;
    const int lines = random.bounded(1, 4);
    for (int i = 0; i < lines; ++i) {
        const Product &product = products[random.bounded(int(products.size()))];
        // A product drawn again is skipped rather than redrawn, so the cart may be shorter than
        // `lines`. It is never empty, as the first draw has nothing to collide with.
        if (std::any_of(cart.begin(), cart.end(),
                [&](const auto &line) { return line->productId == product.id; }))
            continue;
        cart.push_back(saleLineFor(std::make_shared<Product>(product), random.bounded(1, 6)));
    }
    return cart;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kavorlent"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kavorlent"));
    // The same seed repeats the same sequence of draws. Without an argument it is 1, and an
    // argument that is not a number gives 0.
    const quint32 seed = argc > 1 ? QByteArray(argv[1]).toUInt() : 1;
    QRandomGenerator random(seed);

    if (const QString failure = openShopData(); !failure.isEmpty()) {
        // Goes to stderr, so stdout carries nothing but the "ready" and "recorded" lines.
        std::fprintf(stderr, "salestream: %s\n", qPrintable(failure));
        return 2;
    }
    // Having any product is enough to know that stocking finished, because it is saved as a whole
    // or not at all.
    if (ProductRepository().getAll().isEmpty())
        stockTheShop();
    // Read after stocking, so that a first start sees the new records too. The loop draws from
    // these same lists for every sale.
    const QList<Product> products = ProductRepository().getAll();
    const QList<ClientCollection> clients = ClientRepository().getAll();
    std::printf("ready\n");
    // Output to a pipe is buffered, and a killed process never flushes it, so each message is
    // pushed out at once.
    std::fflush(stdout);

    for (;;) {
        const SaleLines cart = cartOf(products, random);
        double total = 0.0;
        for (const auto &line : cart)
            total += line->price * double(line->quantity);
        std::shared_ptr<PurchaseCollection> sale;
        // Of the ten values, 0 to 4 make a quick sale, 5 and 6 a sale tied to a client, and 7 to 9
        // a credit sale.
        const int kind = random.bounded(10);
        if (kind < 5) {
            sale = SaleRecording::quickSale(cart, total);
        } else if (kind < 7) {
            ClientCollection client = clients[random.bounded(int(clients.size()))];
            sale = SaleRecording::associateClientSale(cart, total, client);
        } else {
            ClientCollection client = clients[random.bounded(int(clients.size()))];
            // Whole quarters, so every sum of the ledger is exact.
            const double paid = random.bounded(int(total * 4) + 1) / 4.0;
            sale = SaleRecording::creditSale(cart, total, paid, client.credit.value()->id);
        }
        // A kill after the sale is recorded but before this line gets out leaves a stored sale
        // that was never announced, so the store may hold one sale more than the output lists.
        std::printf("recorded %s\n", qPrintable(sale->identifier));
        std::fflush(stdout);
    }
}

/*
 * Builds a shop's past by setting the program's clock back and writing records as of that day. It
 * goes through the catalogue 400 days ago, clients and workers, supplier invoices, a month of
 * sales, and part payments on credit. The vectors of categories, suppliers, products and clients
 * filled early on supply the later steps, so the order must stay. One random generator with a
 * fixed seed shapes the sales, and the clock is released at the end.
 */
#include "demoshop.h"

#include "appdatabase.h"
#include "catalogueservice.h"
#include "categoryrepository.h"
#include "clock.h"
#include "creditrepository.h"
#include "creditservice.h"
#include "productrepository.h"
#include "salerecording.h"
#include "salesservice.h"
#include "supplierinvoicerepository.h"
#include "zakatrepository.h"

#include <QRandomGenerator>

namespace kavorlent::test {

namespace {

// One row of the table below. Its last two fields are indexes into the category and supplier
// vectors, which fillDemoShop fills in the order of its name tables, so reordering those tables
// gives the products other categories and suppliers.
struct DemoProduct {
    const char *name;
    const char *code;
    double bought;
    double selling;
    qint64 quantity;
    int category;
    int supplier;
};

// Prices in dinars, as a neighbourhood grocery in Algiers might have them.
constexpr DemoProduct demoProducts[] = {
    { "Semoule fine 1kg", "6130001000011", 95, 120, 80, 0, 0 },
    { "Huile de tournesol 5L", "6130001000028", 610, 700, 24, 0, 0 },
    { "Sucre blanc 1kg", "6130001000035", 90, 110, 60, 0, 1 },
    { "Café moulu 250g", "6130001000042", 260, 320, 35, 0, 1 },
    { "Lait UHT 1L", "6130001000059", 115, 140, 48, 1, 2 },
    { "Yaourt nature x4", "6130001000066", 120, 160, 30, 1, 2 },
    { "Fromage 8 portions", "6130001000073", 170, 210, 25, 1, 2 },
    { "Eau minérale 1.5L", "6130001000080", 28, 40, 120, 2, 1 },
    { "Jus d'orange 1L", "6130001000097", 150, 190, 40, 2, 1 },
    { "Thé vert 500g", "6130001000103", 330, 400, 15, 2, 0 },
    { "Savon de Marseille", "6130001000110", 60, 85, 50, 3, 2 },
    { "Lessive 2kg", "6130001000127", 520, 620, 18, 3, 2 },
};

// Counts back from the system's date, not from Clock, so a Clock already fixed does not shift the
// result. The minutes are always 15: daysAgo(35, 10) is 10:15 on the day 35 days before today.
DateTime daysAgo(int days, int hour)
{
    const QDateTime when(QDate::currentDate().addDays(-days), QTime(hour, 15));
    return DateTime::fromQDateTime(when);
}

} // namespace

void fillDemoShop(const QString &namePrefix)
{
    const auto named = [&](const char *name) { return namePrefix + QString::fromUtf8(name); };
    // Every draw below comes from this one sequence, so adding or removing a draw changes the
    // sales that come after it.
    QRandomGenerator random(1447);
    const int categoryCount = 4;
    std::vector<std::shared_ptr<CategoryCollection>> categories;
    std::vector<std::shared_ptr<Supplier>> suppliers;
    std::vector<Product> products;
    std::vector<ClientCollection> clients;

    Clock::setFixedNow(daysAgo(400, 9));
    appDatabase().write([&] {
        // The position of a name is the index that demoProducts uses. A fifth name does not
        // compile until categoryCount is raised.
        const char *categoryNames[categoryCount]
            = { "Épicerie", "Produits laitiers", "Boissons", "Entretien" };
        for (const char *name : categoryNames) {
            auto category = std::make_shared<CategoryCollection>();
            category->name = named(name);
            category->categoryProfit = 0.0;
            category->createdAt = category->updatedAt = Clock::now();
            CategoryRepository().add(*category);
            categories.push_back(category);
        }
        const char *supplierNames[][4] = {
            { "Karim", "Benali", "0550123456", "karim.benali@example.com" },
            { "Sara", "Haddad", "0661987654", "" },
            { "Omar", "Saidi", "0770246810", "omar@laiterie.example.com" },
        };
        for (const auto &s : supplierNames) {
            suppliers.push_back(std::make_shared<Supplier>(
                CatalogueService().createSupplier(QString::fromUtf8(s[3]), named(s[0]), named(s[1]),
                    QString::fromUtf8(s[2]), std::nullopt)));
        }
        // Stock bought over a year ago weighs on the zakat.
        for (const DemoProduct &d : demoProducts) {
            ProductFields fields;
            fields.name = named(d.name);
            fields.barCode = QString::fromUtf8(d.code);
            fields.quantity = d.quantity;
            fields.priceBought = d.bought;
            fields.priceSelling = d.selling;
            fields.description = QStringLiteral("Rayon %1").arg(d.category + 1);
            Product product = CatalogueService().createProduct(
                fields, categories[size_t(d.category)], suppliers[size_t(d.supplier)]);
            // The batch copies its id, price and quantity from the product, so it has to be built
            // before the product is moved into the vector.
            ZakatCollection batch;
            batch.productId = product.id;
            batch.price = product.priceBought;
            batch.quantity = product.quantity;
            batch.dateAdded = batch.updatedAt = Clock::now();
            ZakatRepository().add(batch);
            products.push_back(std::move(product));
        }
    });

    Clock::setFixedNow(daysAgo(35, 10));
    appDatabase().write([&] {
        const char *clientNames[][2]
            = { { "Amina Benali", "0661234567" }, { "Yacine Haddad", "0555443322" },
                  { "Nadia Ferhat", "0771122334" }, { "Mourad Khelifi", "0660998877" } };
        for (const auto &c : clientNames) {
            clients.push_back(
                SalesService().createClient(named(c[0]), QString::fromUtf8(c[1]), QString()));
        }
        const char *workerNames[][3] = { { "Samir Ouali", "0550111222", "Bab Ezzouar" },
            { "Lina Mansouri", "0661333444", "Hussein Dey" },
            { "Rachid Toumi", "0770555666", "El Harrach" } };
        // The index spreads the values: 0, 1 and 2 give joining dates 300, 260 and 220 days ago
        // and hourly rates of 250, 300 and 350. Only the first worker can be a cashier, and only
        // the last is inactive.
        for (int i = 0; i < 3; ++i) {
            Worker worker;
            worker.name = named(workerNames[i][0]);
            worker.phoneNumber = QString::fromUtf8(workerNames[i][1]);
            worker.address = named(workerNames[i][2]);
            worker.joinDate = daysAgo(300 - 40 * i, 8 + i);
            worker.hourlyRate = 250 + 50 * i;
            worker.isActive = i != 2;
            worker.canBeCashier = i == 0;
            appDatabase().workers().put(worker);
        }
    });

    // Supplier invoices of this month's intakes.
    Clock::setFixedNow(daysAgo(30, 11));
    appDatabase().write([&] {
        // Covers the first two suppliers; the third gets no invoice. The digit that ends the
        // invoice's name is s, which keeps the two names different.
        for (int s = 0; s < 2; ++s) {
            RecepieCollection invoice;
            invoice.name = QStringLiteral("f3b1c2d4-5e6f-4a1b-9c8d-7e6f5a4b3c2%1").arg(s);
            invoice.createdAt = invoice.updatedAt = Clock::now();
            for (const Product &product : products) {
                // Products are matched by the supplier's first name, prefix included, so first
                // names must differ between suppliers.
                if (product.supplierName != suppliers[size_t(s)]->firstName)
                    continue;
                BillingItemCollection line;
                line.name = product.name;
                line.barCode = product.barCode;
                line.price = product.priceBought;
                line.quantity = 12;
                line.productId = product.id;
                line.dateAdded = line.updatedAt = Clock::now();
                line.product.setValue(product);
                appDatabase().billingItems().put(line);
                invoice.products.add(line);
                invoice.totalPrice += line.price * double(line.quantity);
            }
            // The first invoice is paid in full, the second leaves 1500 owing. The second
            // supplier's four products cost 90 + 260 + 28 + 150 = 528, so 12 of each add 6336 to
            // the total.
            invoice.amountPaid = s == 0 ? invoice.totalPrice : invoice.totalPrice - 1500;
            invoice.supplier.setValue(suppliers[size_t(s)]);
            SupplierInvoiceRepository().add(invoice);
        }
    });

    // A month of sales, a few a day; every fifth on credit, some for a known client.
    for (int day = 28; day >= 0; --day) {
        // bounded(4) gives 0 to 3, so a day has one to four tries at a sale, at 9:15, 12:15, 15:15
        // and 18:15.
        const int sales = 1 + random.bounded(4);
        for (int n = 0; n < sales; ++n) {
            Clock::setFixedNow(daysAgo(day, 9 + 3 * n));
            // Read again for each sale, so the quantity tested below is the current one.
            const QList<Product> stock = ProductRepository().getAll();
            SaleLines cart;
            double total = 0.0;
            // Counts one to three tries, not lines: a product that is nearly out or already in the
            // cart uses up its try. A line takes 1 or 2 of a product that has at least 3, so one
            // is left.
            for (int l = random.bounded(1, 4); l > 0; --l) {
                const Product &product = stock[random.bounded(int(stock.size()))];
                if (product.quantity < 3
                    || std::any_of(cart.begin(), cart.end(),
                        [&](const auto &line) { return line->productId == product.id; }))
                    continue;
                auto line = saleLineFor(std::make_shared<Product>(product), random.bounded(1, 3));
                total += line->price * double(line->quantity);
                cart.push_back(line);
            }
            if (cart.empty())
                continue;
            // 0 to 5 makes a quick sale, 6 and 7 a sale tied to a client, 8 and 9 a credit sale.
            // The client is drawn for quick sales too, which keeps the number of draws the same
            // for each kind.
            const int kind = random.bounded(10);
            ClientCollection &client = clients[size_t(random.bounded(int(clients.size())))];
            if (kind < 6) {
                SaleRecording::quickSale(cart, total);
            } else if (kind < 8) {
                ClientCollection stored = *appDatabase().clients().get(client.id);
                SaleRecording::associateClientSale(cart, total, stored);
            } else {
                ClientCollection stored = *appDatabase().clients().get(client.id);
                // A third is paid at once, cut to whole dinars: 233 of a total of 700.
                const double paid = double(int(total / 3));
                SaleRecording::creditSale(cart, total, paid, stored.credit.value()->id);
            }
        }
    }

    // Two clients paid part of what they owed last week.
    Clock::setFixedNow(daysAgo(5, 17));
    for (size_t c = 0; c < 2; ++c) {
        ClientCollection stored = *appDatabase().clients().get(clients[c].id);
        CreditCollection *account = stored.credit.value();
        if (!account || account->amountLeft <= 0)
            continue;
        std::optional<CreditCollection> full = CreditRepository().getById(account->id);
        std::vector<std::shared_ptr<PurchaseCollection>> owed(
            full->purchases.begin(), full->purchases.end());
        // Pays half of what is left, cut to whole dinars: 500 when 1001 is owed.
        CreditService().applyPayment(account->id, owed, double(int(account->amountLeft / 2)));
    }
    // Without this, Clock would stay at the day of the payments for the rest of the process.
    Clock::setFixedNow(std::nullopt);
}

} // namespace kavorlent::test

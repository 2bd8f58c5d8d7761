/*
 * Writes shop records straight through the repositories and reads them back as the plain numbers,
 * strings, maps and lists that QML can compare. The add functions fill in a record, hand it to its
 * repository and return its id as a double; later calls take such ids back and turn them into
 * qint64 again. Suppliers and categories have to be stored before the products or invoices that
 * link to them, since links are looked up by id while adding. Text damage is remembered in
 * m_damage, the one piece of state kept between calls, until repair or reset undoes it.
 */
#include "cataloguetestshop.h"

#include "appdatabase.h"
#include "billingitemrepository.h"
#include "categoryrepository.h"
#include "clock.h"
#include "homestore.h"
#include "productrepository.h"
#include "supplierinvoicerepository.h"
#include "supplierrepository.h"

namespace kavorlent::test {

namespace {

// Larger values give older records: ago(60) is one minute before Clock::now().
DateTime ago(qint64 seconds)
{
    return Clock::now().addSecs(-seconds);
}

} // namespace

void CatalogueTestShop::reset()
{
    // Damage is undone before emptying, so that the store is cleared from intact text.
    repair();
    emptyHomeStore();
}

int CatalogueTestShop::damageText(const QString &text)
{
    // The path is taken from the open database, so a store has to be open by now; m_damage keeps
    // what repairAll needs to put the text back.
    return m_damage.damage(appDatabase().filePath(), text);
}

void CatalogueTestShop::repair()
{
    m_damage.repairAll();
}

double CatalogueTestShop::addSupplier(
    const QString &firstName, const QString &lastName, const QString &phone, int secondsAgo)
{
    Supplier supplier;
    supplier.firstName = firstName;
    supplier.lastName = lastName;
    supplier.phonenumber = phone;
    supplier.createdAt = ago(secondsAgo);
    // Both times are equal, as for a supplier never edited since it was added.
    supplier.updatedAt = supplier.createdAt;
    SupplierRepository().add(supplier);
    // QML numbers are doubles, which hold whole ids exactly up to 2^53.
    return double(supplier.id.value());
}

double CatalogueTestShop::addCategory(const QString &name, double profit)
{
    CategoryCollection category;
    category.name = name;
    category.categoryProfit = profit;
    category.createdAt = category.updatedAt = Clock::now();
    CategoryRepository().add(category);
    return double(category.id.value());
}

double CatalogueTestShop::addProduct(const QString &name, const QString &barCode, double supplierId,
    int secondsAgo, const QString &description, double categoryId)
{
    Product product;
    product.name = name;
    product.barCode = barCode;
    // An empty description leaves the optional field unset instead of storing an empty string;
    // latestProduct shows both as "".
    if (!description.isEmpty())
        product.description = description;
    // Stock and prices are the same for each product added here, so tests can rely on them: 10
    // pieces, bought at 100 and sold at 150.
    product.quantity = 10;
    product.priceBought = 100.0;
    product.priceSelling = 150.0;
    product.profit = 25.0;
    product.dateAdded = product.updatedAt = ago(secondsAgo);
    // An unknown supplier id still stores the product, without supplier name or link. The name is
    // copied first because the move then hands the supplier's contents to the link.
    if (auto supplier = appDatabase().suppliers().get(qint64(supplierId))) {
        product.supplierName = supplier->firstName;
        product.supplier.setValue(std::move(*supplier));
    }
    if (categoryId >= 1) {
        // An id that matches no category leaves the product without one, as an id below 1 does.
        if (auto category = appDatabase().categories().get(qint64(categoryId)))
            product.category.setValue(std::move(*category));
    }
    ProductRepository().add(product);
    return double(product.id.value());
}

void CatalogueTestShop::renameProduct(double productId, const QString &name)
{
    // productId has to be that of a stored product, such as one addProduct returned. The whole
    // record is read, changed and written back, so its other fields keep their values.
    Product product = *ProductRepository().getById(qint64(productId));
    product.name = name;
    ProductRepository().update(product);
}

double CatalogueTestShop::addBillingLine(
    const QString &name, double price, int quantity, int minutesAgo)
{
    BillingItemCollection line;
    line.name = name;
    line.price = price;
    line.quantity = quantity;
    // Widened before multiplying: as an int, minutes times 60 would overflow beyond 35,791,394
    // minutes.
    line.dateAdded = line.updatedAt = ago(qint64(minutesAgo) * 60);
    BillingItemRepository().add(line);
    return double(line.id.value());
}

double CatalogueTestShop::addInvoice(const QString &identifier, double total, double paid,
    double supplierId, int secondsAgo, int lineCount)
{
    RecepieCollection invoice;
    invoice.name = identifier;
    invoice.totalPrice = total;
    invoice.amountPaid = paid;
    invoice.createdAt = invoice.updatedAt = ago(secondsAgo);
    // The lines share the invoice's time and cost 1 each; they need not add up to totalPrice,
    // which is stored as given.
    for (int index = 0; index < lineCount; ++index) {
        BillingItemCollection line;
        line.name = QStringLiteral("Line %1").arg(index);
        line.price = 1;
        line.quantity = 1;
        line.dateAdded = line.updatedAt = invoice.createdAt;
        // Stored before it is linked, so the line already has its id when the invoice takes it in.
        BillingItemRepository().add(line);
        invoice.products.add(line);
    }
    if (auto supplier = appDatabase().suppliers().get(qint64(supplierId)))
        invoice.supplier.setValue(std::move(*supplier));
    SupplierInvoiceRepository().add(invoice);
    return double(invoice.id.value());
}

QVariantMap CatalogueTestShop::latestProduct() const
{
    std::optional<Product> product = ProductRepository().getLatest();
    if (!product)
        return {};
    // Null when the product has no category; the map then holds an empty categoryName.
    const CategoryCollection *category = product->category.value();
    return { { "id", double(product->id.value()) }, { "name", product->name },
        { "barCode", product->barCode },
        { "description", product->description.value_or(QString()) },
        { "quantity", double(product->quantity) }, { "priceBought", product->priceBought },
        { "priceSelling", product->priceSelling },
        { "picture", product->picture.value_or(QString()) },
        { "supplierName", product->supplierName },
        { "categoryName", category ? category->name : QString() } };
}

int CatalogueTestShop::productCount() const
{
    return int(ProductRepository().count());
}

QVariantList CatalogueTestShop::batchQuantities(double productId) const
{
    QVariantList quantities;
    for (const ZakatCollection &batch : ZakatQuery().productIdEqualTo(qint64(productId)).findAll())
        quantities << double(batch.quantity);
    return quantities;
}

QVariantList CatalogueTestShop::suppliers() const
{
    QVariantList list;
    for (const Supplier &supplier : SupplierRepository().getAll()) {
        list << QVariantMap { { "firstName", supplier.firstName },
            { "lastName", supplier.lastName }, { "phonenumber", supplier.phonenumber },
            { "email", supplier.email.value_or(QString()) },
            { "picture", supplier.picture.value_or(QString()) } };
    }
    return list;
}

QVariantList CatalogueTestShop::invoices() const
{
    QVariantList list;
    for (RecepieCollection &invoice : SupplierInvoiceRepository().getAll()) {
        // Null for an invoice without a supplier, which gives an empty supplierFirstName.
        const Supplier *supplier = invoice.supplier.value();
        list << QVariantMap { { "name", invoice.name.value_or(QString()) },
            { "totalPrice", invoice.totalPrice }, { "amountPaid", invoice.amountPaid },
            { "supplierFirstName", supplier ? supplier->firstName : QString() },
            { "lineCount", int(invoice.products.size()) } };
    }
    return list;
}

} // namespace kavorlent::test

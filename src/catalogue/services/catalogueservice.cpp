/*
 * Checks product and supplier data and writes it to the store. createProduct() and updateProduct()
 * take the form's fields through setFields(), which throws on a refused value, and then write
 * inside a transaction. addProductToStock() and changeProductInStock() hold an outer transaction
 * around these calls, so that the product and its stock batch are committed together. An exception
 * on the way skips the remaining commits and reaches the caller.
 */
#include "catalogueservice.h"

#include "appdatabase.h"
#include "billingitemrepository.h"
#include "clock.h"
#include "productrepository.h"
#include "shopbounds.h"
#include "stockbatch.h"
#include "storeerror.h"
#include "supplierrepository.h"

namespace kavorlent {

namespace {

// The form checks these first and says which field is wrong; this is the last word.
void checkFields(const ProductFields &fields)
{
    // Trimming serves only this check: " Tea " passes and is stored with its blanks, while a name
    // of blanks alone is refused.
    if (fields.name.trimmed().isEmpty())
        throw StoreError(QStringLiteral("A product needs a name."));
    if (!isShopAmount(fields.priceBought) || !isShopAmount(fields.priceSelling))
        throw StoreError(QStringLiteral("A price must be between 0 and 1000000000000."));
    if (!isShopQuantity(fields.quantity))
        throw StoreError(QStringLiteral("The quantity is beyond what a shop can hold."));
}

// Leaves out the picture, because a new product takes it as given while an edit without one keeps
// the old.
void setFields(Product &product, const ProductFields &fields)
{
    // Comes before the assignments, so a refused value leaves the product untouched.
    checkFields(fields);
    product.name = fields.name;
    product.barCode = fields.barCode;
    product.description = fields.description;
    product.quantity = fields.quantity;
    product.priceBought = fields.priceBought;
    product.priceSelling = fields.priceSelling;
}

} // namespace

Product CatalogueService::createProduct(const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier)
{
    // Must come first, as the supplier is dereferenced below for its name.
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

    // Opened only after the fields have passed, so this method starts no transaction of its own
    // for refused input.
    WriteTransaction transaction(appDatabase());
    // Must come before the intake line, which needs the id the product gets here.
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
    // The line links to a copy of the product made after the add, so the copy carries the id too.
    intake.product.setValue(std::make_shared<Product>(product));
    BillingItemRepository().add(intake);

    transaction.commit();
    return product;
}

Product CatalogueService::updateProduct(qint64 id, const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier)
{
    // The edit starts from the stored record, so whatever is not assigned below, such as the
    // profit, keeps its value.
    std::optional<Product> stored = ProductRepository().getById(id);
    if (!stored)
        throw StoreError(QStringLiteral("The product no longer exists."));
    Product &product = *stored;
    const DateTime now = Clock::now();
    setFields(product, fields);
    // Tests whether a picture was given, not whether its text is empty: an empty text that is
    // present would replace the stored picture.
    if (fields.picture)
        product.picture = fields.picture;
    product.updatedAt = now;
    product.dateAdded = now;
    if (category)
        product.category.setValue(category);
    if (supplier)
        product.supplier.setValue(supplier);
    // Runs after the link may have changed and also when it was kept, so the name follows the
    // supplier's current first name. A product without a linked supplier keeps the name it had.
    if (const Supplier *linked = product.supplier.value())
        product.supplierName = linked->firstName;

    WriteTransaction transaction(appDatabase());
    ProductRepository().update(product);
    transaction.commit();
    return product;
}

Product CatalogueService::addProductToStock(const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier)
{
    // Has to open before createProduct(), whose own transaction then joins it. If the stock batch
    // fails, the new product is not stored either.
    WriteTransaction transaction(appDatabase());
    const Product stored = createProduct(fields, category, supplier);
    recordStockBatch(stored, stored.quantity);
    transaction.commit();
    return stored;
}

Product CatalogueService::changeProductInStock(qint64 id, const ProductFields &fields,
    const std::shared_ptr<CategoryCollection> &category, const std::shared_ptr<Supplier> &supplier,
    qint64 quantityChange)
{
    WriteTransaction transaction(appDatabase());
    const Product stored = updateProduct(id, fields, category, supplier);
    // The caller works out the change; fields.quantity is the new total. An edit from 10 to 7
    // comes with -3 and records a batch of -3, and a change of 0 records none.
    if (quantityChange != 0)
        recordStockBatch(stored, quantityChange);
    transaction.commit();
    return stored;
}

Supplier CatalogueService::createSupplier(const QString &email, const QString &firstName,
    const QString &lastName, const QString &phonenumber, const std::optional<QString> &picture)
{
    // Both names are required; phone number, email and picture are stored without a check here.
    if (firstName.trimmed().isEmpty() || lastName.trimmed().isEmpty())
        throw StoreError(QStringLiteral("A new supplier needs a first and a last name."));
    const DateTime now = Clock::now();
    Supplier supplier;
    supplier.firstName = firstName;
    supplier.lastName = lastName;
    supplier.phonenumber = phonenumber;
    supplier.email = email;
    supplier.picture = picture;
    supplier.createdAt = now;
    supplier.updatedAt = now;
    // The supplier gets its id here, so it is returned only afterwards.
    SupplierRepository().add(supplier);
    return supplier;
}

} // namespace kavorlent

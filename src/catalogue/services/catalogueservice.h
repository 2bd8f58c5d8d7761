#pragma once

#include "product.h"
#include "supplier.h"

#include <QString>

#include <memory>
#include <optional>

namespace kavorlent {

struct CategoryCollection;

// What the product form hands over for a product, already read from its fields.
struct ProductFields {
    QString name;
    QString barCode;
    std::optional<QString> description;
    qint64 quantity = 0;
    double priceBought = 0.0;
    double priceSelling = 0.0;
    // Base64 text of a picture picked in the form; none keeps the stored one.
    std::optional<QString> picture;
};

// The catalogue's writes of products and suppliers. Holds no state: make one for each
// use. Every operation is one write transaction, joining one the caller holds.
class CatalogueService {
public:
    // Stores a new product linked to its supplier (and category, when given), then its
    // stock-intake line (the product's buying price and whole quantity). Gives the
    // stored product with its id. Throws StoreError; then nothing is stored.
    Product createProduct(const ProductFields &fields,
        const std::shared_ptr<CategoryCollection> &category,
        const std::shared_ptr<Supplier> &supplier);
    // Overwrites the product with this id: its fields (the picture only when one is
    // given), updatedAt and dateAdded = now, the category link when one is given, the
    // supplier link (kept when none is given) and supplierName. profit and
    // profitHistory stay. Gives the stored product. Throws StoreError, also when no
    // product has this id; then nothing is stored.
    Product updateProduct(qint64 id, const ProductFields &fields,
        const std::shared_ptr<CategoryCollection> &category,
        const std::shared_ptr<Supplier> &supplier);

    // The product form's saves: createProduct or updateProduct together with the stock
    // batch of the quantity that entered the stock (none for an edit that changes no
    // quantity), all or nothing. Throw StoreError; then nothing is stored.
    Product addProductToStock(const ProductFields &fields,
        const std::shared_ptr<CategoryCollection> &category,
        const std::shared_ptr<Supplier> &supplier);
    Product changeProductInStock(qint64 id, const ProductFields &fields,
        const std::shared_ptr<CategoryCollection> &category,
        const std::shared_ptr<Supplier> &supplier, qint64 quantityChange);

    // Stores a new supplier created and updated now. Gives it with its id. Throws
    // StoreError; then nothing is stored.
    Supplier createSupplier(const QString &email, const QString &firstName, const QString &lastName,
        const QString &phonenumber, const std::optional<QString> &picture);
};

} // namespace kavorlent

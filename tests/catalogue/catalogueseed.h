/*
 * Stores suppliers, categories and products with plausible default values and hands back the
 * stored object for use in later checks or links. A supplier has to be stored first to be linked
 * to a product.
 */
#pragma once

#include "categoryrepository.h"
#include "clock.h"
#include "productrepository.h"
#include "supplierrepository.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Records for the catalogue tests, stored straight through the repositories.
namespace kavorlent::test {

// One fixed instant for all default timestamps, so tests can order records by passing times
// relative to it.
inline const DateTime testNow = DateTime::fromMicrosecondsSinceEpoch(1717243200000000);

inline std::shared_ptr<Supplier> storeSupplier(const QString &firstName,
    const QString &lastName = QStringLiteral("Haddad"),
    const QString &phone = QStringLiteral("0555123456"), DateTime updatedAt = testNow)
{
    auto supplier = std::make_shared<Supplier>();
    supplier->firstName = firstName;
    supplier->lastName = lastName;
    supplier->phonenumber = phone;
    supplier->createdAt = updatedAt;
    supplier->updatedAt = updatedAt;
    SupplierRepository().add(*supplier);
    return supplier;
}

inline std::shared_ptr<CategoryCollection> storeCategory(const QString &name, double profit = 0.0)
{
    auto category = std::make_shared<CategoryCollection>();
    category->name = name;
    category->categoryProfit = profit;
    category->createdAt = category->updatedAt = testNow;
    CategoryRepository().add(*category);
    return category;
}

inline Product storeProduct(const QString &name, DateTime updatedAt = testNow,
    const std::shared_ptr<Supplier> &supplier = nullptr)
{
    Product product;
    product.name = name;
    // Derived from the name: "Green Tea" gives "greentea". Names that differ only in case or
    // spaces share a bar code.
    product.barCode = name.toLower().remove(u' ');
    product.quantity = 10;
    product.priceBought = 100.0;
    product.priceSelling = 150.0;
    product.dateAdded = product.updatedAt = updatedAt;
    if (supplier) {
        // The name is copied beside the link, so both describe the same supplier.
        product.supplierName = supplier->firstName;
        product.supplier.setValue(supplier);
    }
    ProductRepository().add(product);
    return product;
}

// Waits for a holder's one notification at the end of a load or a search.
template<class Holder> bool waitForChange(Holder &holder)
{
    // The spy sees only later signals, so a change announced before this call is missed and the
    // wait ends false after 5 seconds.
    QSignalSpy changed(&holder, &Holder::changed);
    return changed.wait(5000);
}

} // namespace kavorlent::test

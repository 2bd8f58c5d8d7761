#include "productrepository.h"

namespace kavorlent {

Product &ProductRepository::add(Product &product) const
{
    write([&] {
        collection().put(product);
        product.supplier.save();
        product.category.save();
    });
    return product;
}

void ProductRepository::update(Product &product) const
{
    write([&] {
        product.category.save();
        product.supplier.save();
        collection().put(product);
    });
}

std::optional<Product> ProductRepository::getById(qint64 id) const
{
    return collection().get(id);
}

std::optional<Product> ProductRepository::getByBarcode(const QString &barCode) const
{
    return ProductQuery(database()).barCodeEqualTo(barCode).findFirst();
}

std::optional<Product> ProductRepository::getLatest() const
{
    return ProductQuery(database()).sortByDateAddedDesc().findFirst();
}

QList<Product> ProductRepository::getAll() const
{
    return ProductQuery(database()).sortByUpdatedAtDesc().findAll();
}

qint64 ProductRepository::count() const
{
    return collection().count();
}

} // namespace kavorlent

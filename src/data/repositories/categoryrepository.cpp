/*
 * Each change is a single put or remove inside a write transaction, while the list is sorted by
 * the query itself.
 */
#include "categoryrepository.h"

namespace kavorlent {

void CategoryRepository::add(CategoryCollection &category) const
{
    write([&] { collection().put(category); });
}

// Takes the same put as add; the record's own id tells the two cases apart.
void CategoryRepository::update(CategoryCollection &category) const
{
    write([&] { collection().put(category); });
}

void CategoryRepository::remove(const CategoryCollection &category) const
{
    write([&] { collection().remove(category.id); });
}

QList<CategoryCollection> CategoryRepository::getAll() const
{
    return CategoryQuery(database()).sortByCategoryProfitDesc().findAll();
}

} // namespace kavorlent

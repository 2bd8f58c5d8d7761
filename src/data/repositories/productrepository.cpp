/*
 * Saves products with their supplier and category links, looks them up, and ranks them by sales
 * profit. Plain lookups and sorted lists are left to the store's queries. The ranking loads every
 * product and sorts in memory, since the sales dates sit inside each product's history text and
 * must be parsed first.
 */
#include "productrepository.h"

#include "profithistory.h"

#include <algorithm>
#include <stdexcept>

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

// The links are saved before the record, so this expects a product that was already saved or
// loaded and whose links are therefore bound.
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

DateTime ProductRepository::topSellingRangeStart(const QString &range, DateTime now)
{
    // Day, month and year begin at local midnight, so the calendar date is taken in local time: on
    // 17 May, "month" starts on 1 May at 00:00.
    const QDate today = now.toLocalTime().date();
    if (range == QLatin1String("day"))
        return DateTime::fromLocal(today, QTime(0, 0));
    if (range == QLatin1String("week")) // Monday of this week at the present clock time
        return now.addMicroseconds(-qint64(today.dayOfWeek() - 1) * microsecondsPerDay);
    if (range == QLatin1String("month"))
        return DateTime::fromLocal(QDate(today.year(), today.month(), 1), QTime(0, 0));
    if (range == QLatin1String("year"))
        return DateTime::fromLocal(QDate(today.year(), 1, 1), QTime(0, 0));
    throw std::invalid_argument(("Invalid time range: " + range).toStdString());
}

QList<Product> ProductRepository::findTopSellingProducts(const std::optional<QString> &range) const
{
    QList<Product> products = Query<Product>(database()).findAll();
    if (!range) {
        // The stable sort keeps products of equal profit in the order the store gave them.
        std::stable_sort(products.begin(), products.end(),
            [](const Product &a, const Product &b) { return a.profit > b.profit; });
        return products;
    }
    // One reading of the clock serves both ends of the range.
    const DateTime now = Clock::now();
    const DateTime start = topSellingRangeStart(*range, now);

    // Each product sold in the range with the profit of its first entry inside it.
    struct Ranked {
        double firstProfit;
        qsizetype index;
    };
    std::vector<Ranked> ranked;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product &product = products.at(i);
        if (!product.profitHistory)
            continue;
        for (const ProfitHistoryEntry &entry : parseProfitHistory(product.profitHistory)) {
            // Both ends are excluded. The first match in history order decides the rank, so
            // entries of 5 and then 9 inside the range rank the product by 5; stopping there also
            // lists each product at most once.
            if (entry.date > start && entry.date < now) {
                ranked.push_back({ entry.profit, i });
                break;
            }
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const Ranked &a, const Ranked &b) { return a.firstProfit > b.firstProfit; });
    QList<Product> result;
    result.reserve(qsizetype(ranked.size()));
    // Moving out of the list is fine because no index occurs twice in the ranking.
    for (const Ranked &entry : ranked)
        result.append(std::move(products[entry.index]));
    return result;
}

} // namespace kavorlent

#include "dashboardlists.h"

#include "backgroundread.h"
#include "categoryrepository.h"
#include "productrepository.h"
#include "records.h"

#include <QColor>

#include <algorithm>
#include <functional>

namespace kavorlent {

QVariantMap dashboardProductRow(Product &product)
{
    QVariantMap row;
    row.insert(QStringLiteral("id"), double(product.id.value()));
    row.insert(QStringLiteral("name"), product.name);
    row.insert(QStringLiteral("description"), product.description.value_or(QString()));
    row.insert(QStringLiteral("picture"), product.picture.value_or(QString()));
    row.insert(QStringLiteral("barCode"), product.barCode);
    row.insert(QStringLiteral("quantity"), double(product.quantity));
    row.insert(QStringLiteral("priceBought"), product.priceBought);
    row.insert(QStringLiteral("priceSelling"), product.priceSelling);
    row.insert(QStringLiteral("profit"), product.profit);
    row.insert(QStringLiteral("supplierName"), product.supplierName);
    row.insert(QStringLiteral("dateAdded"), product.dateAdded.toLocalTime());
    row.insert(QStringLiteral("updatedAt"), product.updatedAt.toLocalTime());
    const CategoryCollection *category = product.category.value();
    row.insert(QStringLiteral("categoryName"), category ? category->name : QString());
    row.insert(QStringLiteral("hasCategory"), category != nullptr);
    const Supplier *supplier = product.supplier.value();
    row.insert(QStringLiteral("supplierFirstName"), supplier ? supplier->firstName : QString());
    row.insert(QStringLiteral("supplierPhone"), supplier ? supplier->phonenumber : QString());
    row.insert(QStringLiteral("supplierPicture"),
        supplier ? supplier->picture.value_or(QString()) : QString());
    return row;
}

void DashboardList::begin()
{
    ++m_generation;
    m_loading = true;
    m_errorText.clear();
    emit changed();
}

void DashboardList::finish(QVariantList rows)
{
    m_loading = false;
    m_errorText.clear();
    m_rows = std::move(rows);
    emit changed();
}

void DashboardList::fail(const QString &error)
{
    m_loading = false;
    m_errorText = error;
    m_rows.clear();
    emit changed();
}

// Runs a read for a list; only the newest read of the list is kept.
template<class Read> void readRows(DashboardList *list, quint64 generation,
    const quint64 &current, Read read, std::function<void(QVariantList)> finish,
    std::function<void(QString)> fail)
{
    readInBackground(
        list, "Dashboard list read failed:", std::move(read),
        [generation, &current, finish](QVariantList rows) {
            if (generation == current)
                finish(std::move(rows));
        },
        [generation, &current, fail](const QString &error) {
            if (generation == current)
                fail(error);
        });
}

void TopSellingList::setRange(const QString &range)
{
    if (range == m_range)
        return;
    m_range = range;
    emit rangeChanged();
}

void TopSellingList::reload()
{
    begin();
    const std::optional<QString> range = m_range.isEmpty() ? std::nullopt : std::optional(m_range);
    readRows(
        this, m_generation, m_generation,
        [range, selected = m_selected] {
            QVariantList rows;
            for (Product &product : ProductRepository().findTopSellingProducts(range)) {
                // With chips chosen, only products of those categories pass.
                if (!selected.isEmpty()) {
                    const CategoryCollection *category = product.category.value();
                    if (!category || !selected.contains(category->name))
                        continue;
                }
                rows.append(dashboardProductRow(product));
            }
            return rows;
        },
        [this](QVariantList rows) { finish(std::move(rows)); },
        [this](const QString &error) { fail(error); });
}

void TopSellingList::toggleCategoryChip(int index, bool selected, const QStringList &categoryNames)
{
    if (index == 0) {
        m_selected.clear();
    } else if (index - 1 < categoryNames.size()) {
        const QString name = categoryNames.at(index - 1);
        if (selected)
            m_selected.append(name);
        else
            m_selected.removeOne(name);
    }
    emit selectedCategoryNamesChanged();
    reload();
}

void InventoryList::reload()
{
    begin();
    readRows(
        this, m_generation, m_generation,
        [] {
            QList<Product> products = ProductRepository().getAll();
            std::stable_sort(products.begin(), products.end(),
                [](const Product &a, const Product &b) { return a.quantity < b.quantity; });
            QVariantList rows;
            rows.reserve(products.size());
            for (Product &product : products)
                rows.append(dashboardProductRow(product));
            return rows;
        },
        [this](QVariantList rows) { finish(std::move(rows)); },
        [this](const QString &error) { fail(error); });
}

void CategoryList::reload()
{
    begin();
    readRows(
        this, m_generation, m_generation,
        [] {
            QList<CategoryCollection> categories = CategoryRepository().getAll();
            std::stable_sort(categories.begin(), categories.end(),
                [](const CategoryCollection &a, const CategoryCollection &b) {
                    return a.categoryProfit.value_or(0.0) > b.categoryProfit.value_or(0.0);
                });
            QVariantList rows;
            for (const CategoryCollection &category : categories) {
                QVariantMap row;
                row.insert(QStringLiteral("name"), category.name);
                row.insert(QStringLiteral("profit"), category.categoryProfit.value_or(0.0));
                row.insert(QStringLiteral("hasProfit"), category.categoryProfit.has_value());
                rows.append(row);
            }
            return rows;
        },
        [this](QVariantList rows) {
            m_totalProfit = 0.0;
            for (const QVariant &row : rows)
                m_totalProfit += row.toMap().value(QStringLiteral("profit")).toDouble();
            finish(std::move(rows));
        },
        // A failed read shows as no categories.
        [this](const QString &) {
            m_totalProfit = 0.0;
            finish({});
        });
}

QColor CategoryList::categoryColor(
    int index, const QColor &primary, const QColor &secondary, const QColor &tertiary)
{
    const int slot = ((index % 10) + 10) % 10;
    if (slot == 0)
        return primary;
    if (slot == 1)
        return secondary;
    if (slot == 2)
        return tertiary.isValid() ? tertiary : secondary;
    const int hue = int(((35LL * index + 50LL * (slot - 3)) % 360 + 360) % 360);
    QColor color = primary.toHsl();
    color.setHsl(hue, color.hslSaturation(), color.lightness(), color.alpha());
    return color;
}

} // namespace kavorlent

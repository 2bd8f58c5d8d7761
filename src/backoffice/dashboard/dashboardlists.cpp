/*
 * Fills the dashboard's product and category lists from background reads and hands their rows to
 * QML. A reload raises a generation number and starts a read, whose result is taken only if that
 * number is still the newest. Product lists receive just ids and load a product's fields when its
 * row is first asked for, keeping them until the next ids arrive. The category list reads, sorts
 * and totals whole rows in one go.
 */
#include "dashboardlists.h"

#include "backgroundread.h"
#include "backofficelog.h"
#include "categoryrepository.h"
#include "clock.h"
#include "money.h"
#include "productranking.h"
#include "productrepository.h"
#include "records.h"
#include "storeerror.h"

#include <QDebug>

#include <QColor>

#include <algorithm>
#include <functional>

namespace kavorlent {

// A missing category or supplier becomes empty strings, so QML needs no null checks; hasCategory
// tells a product without a category from one whose category has an empty name.
QVariantMap dashboardProductRow(Product &product)
{
    QVariantMap row;
    // QML numbers are doubles, which hold whole numbers exactly up to 2^53.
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

// Must run before the generation is handed to a read, since the raised number is what marks older
// reads as outdated. The previous rows stay visible while loading.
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

// Unlike begin, this drops the old rows, so an error never stands beside outdated data.
void DashboardList::fail(const QString &error)
{
    m_loading = false;
    m_errorText = error;
    m_rows.clear();
    emit changed();
}

// Runs a read for a list; only the newest read of the list is kept.
template<class Read>
void readRows(DashboardList *list, quint64 generation, const quint64 &current, Read read,
    std::function<void(QVariantList)> finish, std::function<void(QString)> fail)
{
    // The generation is a copy taken at the start, while current refers to the list's live counter
    // and is compared when the result arrives. With a copy of both, an outdated result would
    // always match. The list must therefore outlive the callbacks.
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

int ProductRowList::rowCount(const QModelIndex &parent) const
{
    // The model is flat: only the invisible root has children, so a valid parent reports none.
    return parent.isValid() ? 0 : count();
}

QVariant ProductRowList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != ProductRole)
        return {};
    return rowAt(index.row());
}

QHash<int, QByteArray> ProductRowList::roleNames() const
{
    return { { ProductRole, "product" } };
}

// Reads the product on the calling thread the first time its id is asked for and answers later
// calls from m_rows. The cache is mutable because data() is const, and it is keyed by id rather
// than by position.
QVariantMap ProductRowList::rowAt(int i) const
{
    if (i < 0 || i >= count())
        return {};
    const qint64 id = m_ids[size_t(i)];
    if (const auto found = m_rows.constFind(id); found != m_rows.constEnd())
        return *found;
    QVariantMap row;
    QString problem;
    try {
        if (std::optional<Product> product = ProductRepository().getById(id))
            row = dashboardProductRow(*product);
    } catch (const std::exception &error) {
        problem = QString::fromUtf8(error.what());
        qCDebug(lcBackoffice).noquote() << "Dashboard product row unreadable:" << problem;
    }
    // A product deleted since the list was read shows as an empty row; one that cannot be
    // read says why, and offers nothing to open or edit.
    if (row.isEmpty()) {
        Product missing;
        // A default product supplies every key a normal row has, so QML bindings find the same
        // fields; the listed id is then put back over the default one.
        row = dashboardProductRow(missing);
        row.insert(QStringLiteral("id"), double(id));
        if (!problem.isEmpty()) {
            row.insert(QStringLiteral("unreadable"), true);
            row.insert(QStringLiteral("problem"), problem);
        }
    }
    // Empty and unreadable rows are cached too, so a failing product is not read again on each
    // repaint, only after the next setIds.
    m_rows.insert(id, row);
    return row;
}

void ProductRowList::readIds(std::function<std::vector<qint64>()> read)
{
    // Two quick calls may get numbers 4 and 5; when the result of 4 arrives it finds 5 in
    // m_generation and is dropped, whichever read ends first.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_errorText.clear();
    emit changed();
    readInBackground(
        this, "Dashboard list read failed:", std::move(read),
        [this, generation](std::vector<qint64> ids) {
            if (generation == m_generation)
                setIds(std::move(ids), QString());
        },
        [this, generation](const QString &error) {
            if (generation == m_generation)
                setIds({}, error);
        });
}

// Success and failure both end here, a failure with no ids and a message. The ids must change
// between the begin and end of the reset, because rowCount follows them directly. Clearing the
// cache makes the rows show fresh fields, and changed comes last so that its listeners see the
// finished model.
void ProductRowList::setIds(std::vector<qint64> ids, const QString &error)
{
    beginResetModel();
    m_ids = std::move(ids);
    m_rows.clear();
    m_loading = false;
    m_errorText = error;
    endResetModel();
    emit changed();
}

// Only stores the range; the caller has to call reload to see the new ranking, whereas
// toggleCategoryChip reloads by itself.
void TopSellingList::setRange(const QString &range)
{
    if (range == m_range)
        return;
    m_range = range;
    emit rangeChanged();
}

void TopSellingList::reload()
{
    const std::optional<QString> range = m_range.isEmpty() ? std::nullopt : std::optional(m_range);
    // The range, chips and time are copied here, so the worker never touches members that the user
    // may change meanwhile.
    readIds([range, selected = m_selected, now = Clock::now()] {
        std::vector<qint64> ids = topSellingProductIds(range, selected, now);
        // The ranking of all time needs no history; the ranges do, and their first
        // choice should not wait for the whole shop's histories to be read.
        if (!range) {
            readPool().start([] {
                // This is only preparation: a failure is logged and leaves the ranking already
                // computed untouched.
                try {
                    prepareProfitHistories();
                } catch (const std::exception &error) {
                    qCDebug(lcBackoffice) << "Profit histories not read:" << error.what();
                }
            });
        }
        return ids;
    });
}

void TopSellingList::toggleCategoryChip(int index, bool selected, const QStringList &categoryNames)
{
    // Chip 0 stands before the names, so chip 3 means categoryNames[2]. An index beyond the last
    // name changes no choice but still signals and reloads.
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
    readIds([] { return productIdsByQuantity(); });
}

void CategoryList::reload()
{
    begin();
    readRows(
        this, m_generation, m_generation,
        [] {
            QList<CategoryCollection> categories = CategoryRepository().getAll();
            // Categories of equal profit keep the order the repository gave them. A missing profit
            // sorts as 0, below gains and above losses; hasProfit lets the view tell it from a
            // real 0.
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
            // The total is set before finish, whose changed signal also announces totalProfit; the
            // other way round QML would read the old total.
            m_totalProfit = 0.0;
            for (const QVariant &row : rows)
                m_totalProfit = addMoney(
                    m_totalProfit, row.toMap().value(QStringLiteral("profit")).toDouble());
            finish(std::move(rows));
        },
        // A failed read shows as no categories.
        [this](const QString &) {
            m_totalProfit = 0.0;
            // Going through finish rather than fail leaves errorText empty.
            finish({});
        });
}

// Colours repeat in blocks of ten: slots 0 to 2 take the theme colours, the others a computed hue
// with the primary's saturation, lightness and alpha.
QColor CategoryList::categoryColor(
    int index, const QColor &primary, const QColor &secondary, const QColor &tertiary)
{
    // The second modulo keeps a negative index in 0 to 9: -1 becomes 9.
    const int slot = ((index % 10) + 10) % 10;
    if (slot == 0)
        return primary;
    if (slot == 1)
        return secondary;
    if (slot == 2)
        return tertiary.isValid() ? tertiary : secondary;
    // Index 3 gives hue 105 and index 13, in the same slot, 455 % 360 = 95, so later blocks differ
    // from earlier ones. The long long factors keep a large index from overflowing.
    const int hue = int(((35LL * index + 50LL * (slot - 3)) % 360 + 360) % 360);
    QColor color = primary.toHsl();
    color.setHsl(hue, color.hslSaturation(), color.lightness(), color.alpha());
    return color;
}

} // namespace kavorlent

#include "categorylistmodel.h"

#include "categorycollection.h"
#include "categoryrepository.h"
#include "clock.h"
#include "storeerror.h"

#include <QDebug>
#include <QTimer>

namespace kavorlent {

CategoryListModel::CategoryListModel(QObject *parent)
    : RecordListModel(parent)
{
}

CategoryListModel::~CategoryListModel() = default;

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryCollection &category = *m_categories[size_t(index.row())];
    switch (role) {
    case IdRole:
        return double(category.id.value());
    case NameRole:
    case Qt::DisplayRole:
        return category.name;
    case CategoryProfitRole:
        return category.categoryProfit.value_or(0.0);
    }
    return {};
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return { { IdRole, "categoryId" }, { NameRole, "name" },
        { CategoryProfitRole, "categoryProfit" } };
}

void CategoryListModel::reload()
{
    ++m_readsPending;
    setLoading(true);
    setReadState(Pending);
    QTimer::singleShot(0, this, &CategoryListModel::read);
}

void CategoryListModel::read()
{
    // Of several reloads started at once, one read serves them all.
    if (--m_readsPending > 0)
        return;
    setLoading(false);
    try {
        QList<CategoryCollection> found = CategoryRepository().getAll();
        resetRows([&] {
            m_categories.clear();
            for (CategoryCollection &category : found)
                m_categories.push_back(std::make_shared<CategoryCollection>(std::move(category)));
        });
    } catch (const StoreError &error) {
        setReadState(Failed, error.message());
        return;
    }
    setReadState(Done);
}

bool CategoryListModel::addCategory(const QString &name)
{
    const DateTime now = Clock::now();
    CategoryCollection category;
    category.name = name;
    category.createdAt = now;
    category.categoryProfit = 0.0;
    category.updatedAt = now;
    try {
        CategoryRepository().add(category);
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not add the category:" << error.message();
        return false;
    }
    reload();
    return true;
}

void CategoryListModel::deleteCategory(double id)
{
    for (const auto &category : m_categories) {
        if (double(category->id.value()) != id)
            continue;
        try {
            CategoryRepository().remove(*category);
        } catch (const StoreError &error) {
            qWarning().noquote() << "could not delete the category:" << error.message();
        }
        break;
    }
    reload();
}

void CategoryListModel::setReadState(ReadState state, const QString &errorText)
{
    if (m_state == state && m_errorText == errorText)
        return;
    m_state = state;
    m_errorText = errorText;
    emit readStateChanged();
}

} // namespace kavorlent

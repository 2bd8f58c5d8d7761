/*
 * Serves the stored categories as rows and passes additions and deletions to CategoryRepository.
 * Rows are not edited in place: a change goes to the store, then reload queues a read that
 * replaces the rows. Store exceptions end here, a failed read as the Failed state with errorText
 * and a failed change as lastError with NotSaved.
 */
#include "categorylistmodel.h"

#include "cataloguelog.h"
#include "categorycollection.h"
#include "categoryrepository.h"
#include "clock.h"
#include "lasterror.h"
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
    // An invalid index gets an empty variant; the check also guards the unchecked access to
    // m_categories below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryCollection &category = *m_categories[size_t(index.row())];
    switch (role) {
    case IdRole:
        // Passed as a double, the number type of QML; deleteCategory compares ids through the same
        // conversion.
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
    // The read waits for the event loop, so the caller returns first; with this as context it is
    // dropped if the model is destroyed.
    QTimer::singleShot(0, this, &CategoryListModel::read);
}

// Two reloads before the event loop runs set m_readsPending to 2: the first read lowers it to 1
// and returns, the second reaches 0 and queries.
void CategoryListModel::read()
{
    // Of several reloads started at once, one read serves them all.
    if (--m_readsPending > 0)
        return;
    setLoading(false);
    try {
        // getAll finishes before resetRows is called, so the rows stay as they were when it
        // throws.
        QList<CategoryCollection> found = CategoryRepository().getAll();
        resetRows([&] {
            m_categories.clear();
            for (CategoryCollection &category : found)
                m_categories.push_back(std::make_shared<CategoryCollection>(std::move(category)));
        });
    } catch (const std::exception &error) {
        setReadState(Failed, QString::fromUtf8(error.what()));
        return;
    }
    setReadState(Done);
}

RecordSaver::SaveOutcome CategoryListModel::addCategory(const QString &name)
{
    const DateTime now = Clock::now();
    CategoryCollection category;
    category.name = name;
    category.createdAt = now;
    category.categoryProfit = 0.0;
    category.updatedAt = now;
    try {
        CategoryRepository().add(category);
    } catch (const std::exception &error) {
        return refused("could not add the category:", error);
    }
    replaceLastError(this, m_lastError, QString(), &CategoryListModel::lastErrorChanged);
    reload();
    return RecordSaver::Saved;
}

RecordSaver::SaveOutcome CategoryListModel::deleteCategory(double id)
{
    RecordSaver::SaveOutcome outcome = RecordSaver::Saved;
    for (const auto &category : m_categories) {
        if (double(category->id.value()) != id)
            continue;
        try {
            CategoryRepository().remove(*category);
        } catch (const std::exception &error) {
            outcome = refused("could not delete the category:", error);
        }
        break;
    }
    if (outcome == RecordSaver::Saved)
        replaceLastError(this, m_lastError, QString(), &CategoryListModel::lastErrorChanged);
    // Also runs after a refusal, so that the rows again show what the store holds.
    reload();
    return outcome;
}

RecordSaver::SaveOutcome CategoryListModel::refused(const char *what, const std::exception &error)
{
    const QString message = QString::fromUtf8(error.what());
    qCWarning(lcCatalogue).noquote() << what << message;
    replaceLastError(this, m_lastError, message, &CategoryListModel::lastErrorChanged);
    return RecordSaver::NotSaved;
}

// Pending and Done come with the default empty text, so leaving Failed clears the old message.
void CategoryListModel::setReadState(ReadState state, const QString &errorText)
{
    if (m_state == state && m_errorText == errorText)
        return;
    m_state = state;
    m_errorText = errorText;
    emit readStateChanged();
}

} // namespace kavorlent

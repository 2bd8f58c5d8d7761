#pragma once

#include "recordlistmodel.h"
#include "recordsaver.h"

#include <QQmlEngine>

#include <exception>

#include <memory>
#include <vector>

namespace kavorlent {

struct CategoryCollection;

// The category panel's list: every category, the most profitable first, read anew at each
// reload; and the adding and deleting of categories.
class CategoryListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ReadState readState READ readState NOTIFY readStateChanged)
    // The failed read's message.
    Q_PROPERTY(QString errorText READ errorText NOTIFY readStateChanged)
    // Why the last add or delete was not stored; empty after one that was.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    enum ReadState {
        Pending, // a read has started and not finished
        Failed, // the last read failed: `errorText`
        Done, // the rows are the last read's
    };
    Q_ENUM(ReadState)

    enum Role {
        IdRole = Qt::UserRole + 1, // the category's id
        NameRole, // name, as typed
        CategoryProfitRole, // accumulated profit
    };
    Q_ENUM(Role)

    explicit CategoryListModel(QObject *parent = nullptr);
    ~CategoryListModel() override;

    int count() const override { return int(m_categories.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ReadState readState() const { return m_state; }
    QString errorText() const { return m_errorText; }
    QString lastError() const { return m_lastError; }

    // Reads the list again a moment later; Pending until then.
    Q_INVOKABLE void reload();
    // Stores a new category named exactly so (blanks kept, empty allowed), then reloads.
    // NotSaved when it could not be stored (the list stays as it was; lastError says why).
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome addCategory(const QString &name);
    // Deletes the category at once (its products keep no category), then reloads. NotSaved
    // when the store refused it (lastError says why).
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome deleteCategory(double id);

signals:
    void readStateChanged();
    void lastErrorChanged();

private:
    void read();
    void setReadState(ReadState state, const QString &errorText = QString());
    RecordSaver::SaveOutcome refused(const char *what, const std::exception &error);

    std::vector<std::shared_ptr<CategoryCollection>> m_categories;
    ReadState m_state = Pending;
    QString m_errorText;
    QString m_lastError;
    int m_readsPending = 0;
};

} // namespace kavorlent

#pragma once

#include <QAbstractListModel>

namespace kavorlent {

// What the record lists of the list pages share: the `loading` flag of their holder and
// the row count as a property.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RecordListModel(QObject *parent = nullptr);

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);
    virtual int count() const = 0;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

signals:
    void loadingChanged();
    void countChanged();

protected:
    // Replaces every row, for the subclasses' setters.
    template<class Assign> void resetRows(Assign assign)
    {
        const int before = count();
        beginResetModel();
        assign();
        endResetModel();
        if (count() != before)
            emit countChanged();
    }

private:
    bool m_loading = false;
};

} // namespace kavorlent

#pragma once

#include <QList>
#include <QtGlobal>

#include <vector>

namespace kavorlent::test {

// The ids of stored records, in their order, for comparing a list with what a test expects.
template<class Record> QList<qint64> ids(const QList<Record> &records)
{
    QList<qint64> result;
    for (const Record &record : records)
        result.append(record.id.value());
    return result;
}

inline QList<qint64> ids(const std::vector<qint64> &values)
{
    return QList<qint64>(values.begin(), values.end());
}

} // namespace kavorlent::test

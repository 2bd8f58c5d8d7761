#pragma once

#include <QByteArray>
#include <QString>

#include <lmdb.h>

#include <functional>

namespace kavorlent::test {

// Edits one table of a closed store straight through the engine, as damage or an
// earlier program would leave it, and commits. A refusal of the engine fails the
// running test and leaves the file as it was.
void rawEdit(const QString &path, const char *table,
    const std::function<void(MDB_txn *txn, MDB_dbi dbi)> &edit);

// Changes the last byte of every place where `name` is a key of the store's main
// table (its length before it ends in a zero byte), as a flipped bit in that page
// would; the pages of earlier versions of the table hold it too. Gives the number
// of places changed.
int garbleTableName(QByteArray &fileBytes, const QByteArray &name);

} // namespace kavorlent::test

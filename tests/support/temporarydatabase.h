#pragma once

#include "appdatabase.h"

#include <QTemporaryDir>

namespace kavorlent {

// A fresh, empty store in a temporary folder, open as appDatabase() for the life
// of this object; closed and removed afterwards. For tests.
class TemporaryDatabase {
public:
    // Throws StoreError when a store of the same instance name is already open.
    explicit TemporaryDatabase(const QString &instanceName = QStringLiteral("default"));
    ~TemporaryDatabase();
    TemporaryDatabase(const TemporaryDatabase &) = delete;
    TemporaryDatabase &operator=(const TemporaryDatabase &) = delete;

    AppDatabase &database() { return *m_database; }
    QString directory() const { return m_directory.path(); }
    // Closes and opens the same file again, as a restart of the program would.
    AppDatabase &reopen();

private:
    QTemporaryDir m_directory;
    QString m_name;
    AppDatabase *m_database = nullptr;
};

} // namespace kavorlent

/*
 * Keeps a named store open in a temporary folder, closing it by name before the folder is removed.
 */
#include "temporarydatabase.h"

namespace kavorlent {

TemporaryDatabase::TemporaryDatabase(const QString &instanceName)
    : m_name(instanceName)
{
    if (!m_directory.isValid())
        throw StoreError(QStringLiteral("No temporary folder could be made for the store."));
    m_database = &AppDatabase::open(m_directory.path(), m_name);
}

TemporaryDatabase::~TemporaryDatabase()
{
    AppDatabase::close(m_name);
}

AppDatabase &TemporaryDatabase::reopen()
{
    AppDatabase::close(m_name);
    // If open throws, no pointer to the closed store is left behind.
    m_database = nullptr;
    m_database = &AppDatabase::open(m_directory.path(), m_name);
    return *m_database;
}

} // namespace kavorlent

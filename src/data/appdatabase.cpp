/*
 * Opens stores and keeps them in a process-wide map by instance name, with one of them marked as
 * the main store that appDatabase() returns. One mutex guards both the map and that mark. It
 * covers the lookup only, so a pointer or reference handed out is valid until close() is called
 * for that name.
 */
#include "appdatabase.h"

#include "productsearch.h"
#include "schemas.h"

#include <QDir>

#include <map>
#include <mutex>

namespace kavorlent {

namespace {
std::mutex databasesMutex;
std::map<QString, std::unique_ptr<AppDatabase>> databases;
AppDatabase *mainDatabase = nullptr;

// The tuple pointer is null and is not read; it only lets the compiler deduce the record types R
// from Collections.
template<class... R>
std::tuple<Collection<R>...> openCollections(Store &store, std::tuple<Collection<R>...> *)
{
    return std::tuple<Collection<R>...>(Collection<R>(store, schemaOf<R>())...);
}
} // namespace

// Members are built in the order the class declares them: the collections need the open store, and
// the search index gets *this, so it has to come last.
AppDatabase::AppDatabase(const QString &directory, const QString &instanceName)
    : m_name(instanceName)
    // Start-up reads the shop's record and its totals before the first frame.
    , m_store(std::make_unique<Store>(QDir(directory).filePath(instanceName), allCollectionInfos(),
          std::vector<QByteArray> { "StoreCollection", "ProfitCollection" }))
    , m_collections(openCollections(*m_store, static_cast<Collections *>(nullptr)))
    , m_productSearch(std::make_unique<ProductSearchIndex>(*this))
{
}

// Defined here because unique_ptr needs the complete ProductSearchIndex, which the header only
// forward-declares.
AppDatabase::~AppDatabase() = default;

AppDatabase &AppDatabase::open(const QString &directory, const QString &instanceName)
{
    // Held through the whole opening, so two threads cannot both find the name free and open the
    // same store.
    std::lock_guard lock(databasesMutex);
    if (databases.count(instanceName))
        throw StoreError(QStringLiteral("The store \"%1\" is already open.").arg(instanceName));
    std::unique_ptr<AppDatabase> database(new AppDatabase(directory, instanceName));
    AppDatabase &opened = *database;
    databases.emplace(instanceName, std::move(database));
    if (!mainDatabase)
        mainDatabase = &opened;
    return opened;
}

AppDatabase *AppDatabase::instance(const QString &instanceName)
{
    std::lock_guard lock(databasesMutex);
    const auto found = databases.find(instanceName);
    return found == databases.end() ? nullptr : found->second.get();
}

void AppDatabase::close(const QString &instanceName)
{
    // Declared outside the locked block, so the store is destroyed after the mutex is released.
    std::unique_ptr<AppDatabase> closing;
    {
        std::lock_guard lock(databasesMutex);
        const auto found = databases.find(instanceName);
        if (found == databases.end())
            return;
        closing = std::move(found->second);
        databases.erase(found);
        // The map is sorted by name, so the successor is the first name in order, not the store
        // opened longest: closing main "b" with "c" and "a" open makes "a" the main store.
        if (mainDatabase == closing.get())
            mainDatabase = databases.empty() ? nullptr : databases.begin()->second.get();
    }
}

AppDatabase &appDatabase()
{
    std::lock_guard lock(databasesMutex);
    if (!mainDatabase)
        throw StoreError(QStringLiteral("The store is not open."));
    return *mainDatabase;
}

} // namespace kavorlent

/*
 * Prepares the store in the test home's Documents folder: empties it, damages and repairs its
 * tables, replaces it or has it refuse writes. Whatever edits or removes the file closes the
 * database first and opens it again afterwards. The names of damaged tables are kept in one list
 * for the whole process, which a repair or a replacement clears.
 */
#include "homestore.h"

#include "appdatabase.h"
#include "rawstore.h"
#include "store.h"
#include "testhome.h"

#include <QFile>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace kavorlent::test {

namespace {

std::vector<std::string> damagedTables;

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void damageHomeTable(const char *table)
{
    temporaryHome();
    const QString path = appDatabase().filePath();
    AppDatabase::close();
    putStrayEntry(path, table);
    damagedTables.emplace_back(table);
    AppDatabase::open(documents());
}

void repairHomeTables()
{
    if (damagedTables.empty())
        return;
    // Asked for while the database is still open, since it is the open database that knows its
    // path.
    const QString path = appDatabase().filePath();
    AppDatabase::close();
    for (const std::string &table : damagedTables)
        removeStrayEntry(path, table.c_str());
    damagedTables.clear();
    AppDatabase::open(documents());
}

void replaceHomeStore()
{
    temporaryHome();
    const QString path = appDatabase().filePath();
    AppDatabase::close();
    damagedTables.clear();
    QFile::remove(path);
    // LMDB keeps its lock file beside the data file under this name.
    QFile::remove(path + QStringLiteral("-lock"));
    AppDatabase::open(documents());
}

void emptyHomeStore()
{
    temporaryHome(); // refuses to run on a real user's Documents folder
    if (!AppDatabase::instance())
        AppDatabase::open(documents());
    Store &store = appDatabase().store();
    appDatabase().write([&] {
        for (int collection = 0; collection < store.collectionCount(); ++collection) {
            // The ids are collected first and the reader is closed before the removals, so no
            // cursor walks a collection while it changes.
            std::vector<qint64> ids;
            {
                const StoreReader reader(store);
                StoreCursor cursor(reader, collection);
                while (cursor.next())
                    ids.push_back(cursor.id());
            }
            for (qint64 id : ids)
                store.remove(collection, id);
        }
    });
}

void refuseHomeStoreWrites()
{
    Store &store = appDatabase().store();
    store.noteDamage(QStringLiteral("The store file %1 is damaged (a page of the table Worker).")
                         .arg(store.filePath()));
}

bool homeStoreRefusesWrites()
{
    return appDatabase().store().damage().has_value();
}

} // namespace kavorlent::test

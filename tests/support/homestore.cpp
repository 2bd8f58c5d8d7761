#include "homestore.h"

#include "appdatabase.h"
#include "store.h"
#include "testhome.h"

#include <QStandardPaths>

#include <vector>

namespace kavorlent::test {

void emptyHomeStore()
{
    temporaryHome(); // refuses to run on a real user's Documents folder
    if (!AppDatabase::instance())
        AppDatabase::open(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    Store &store = appDatabase().store();
    appDatabase().write([&] {
        for (int collection = 0; collection < store.collectionCount(); ++collection) {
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

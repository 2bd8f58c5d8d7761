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

} // namespace kavorlent::test

// Index, link and id-sequence entries as a damaged store file could hold them: one
// entry of any key and value is written into a small shop's file, which is then
// opened, read through its indexes and links, and written. Every step gives its
// result or a StoreError, never a crash or a read outside the entry.
#include "appdatabase.h"
#include "schemas.h"
#include "scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <lmdb.h>

#include <cstddef>
#include <cstdint>
#include <limits>

using namespace kavorlent;

namespace {

struct Place {
    const char *table;
    bool fixedSize; // a table of several ids per key, each of 8 bytes
};

const Place places[] = {
    { "index:Worker.joinDate", false },
    { "index:WorkerAttendance.signInTime", false },
    { "index:ClientCollection.identityForClient", true },
    { "link:WorkerAttendance.worker", true },
    { "backlink:WorkerAttendance.worker", true },
    { "meta", false },
};

DateTime day(int number)
{
    return DateTime::fromMicrosecondsSinceEpoch(qint64(number) * 86400000000);
}

QString storePath()
{
    return scratchFolder().filePath(QStringLiteral("fuzz"));
}

// A small shop: workers (a unique index), their attendances (a unique index and a
// link) and clients (a hash index).
const QByteArray &shopFile()
{
    static const QByteArray bytes = [] {
        AppDatabase &db = AppDatabase::open(scratchFolder().path(), QStringLiteral("fuzz"));
        db.write([&] {
            for (int i = 1; i <= 3; ++i) {
                Worker worker;
                worker.name = QStringLiteral("Worker");
                worker.joinDate = day(i);
                db.workers().put(worker);
                WorkerAttendance attendance;
                attendance.signInTime = day(10 + i);
                attendance.worker.setValue(worker);
                db.attendances().put(attendance);
                attendance.worker.save();
                ClientCollection client;
                client.fullName = QStringLiteral("Client");
                client.identityForClient = QStringLiteral("client-%1").arg(i);
                db.clients().put(client);
            }
        });
        AppDatabase::close(QStringLiteral("fuzz"));
        QFile file(storePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return bytes;
}

void writeEntry(const Place &place, QByteArray key, QByteArray value)
{
    MDB_env *env;
    if (mdb_env_create(&env) != MDB_SUCCESS)
        return;
    mdb_env_set_maxdbs(env, 128);
    MDB_txn *txn;
    MDB_dbi dbi;
    if (mdb_env_open(env, QFile::encodeName(storePath()).constData(), MDB_NOSUBDIR, 0644) == 0
        && mdb_txn_begin(env, nullptr, 0, &txn) == 0) {
        MDB_val k { size_t(key.size()), key.data() }, v { size_t(value.size()), value.data() };
        if (mdb_dbi_open(txn, place.table, 0, &dbi) == 0 && mdb_put(txn, dbi, &k, &v, 0) == 0)
            mdb_txn_commit(txn);
        else
            mdb_txn_abort(txn);
    }
    mdb_env_close(env);
}

void useShop()
{
    AppDatabase &db = AppDatabase::open(scratchFolder().path(), QStringLiteral("fuzz"));
    const Store &store = db.store();
    {
        const StoreReader reader(store);
        const qint64 lowest = std::numeric_limits<qint64>::min() + 1;
        const qint64 highest = std::numeric_limits<qint64>::max();
        reader.indexRange(db.attendances().index(), 0, lowest, highest);
        reader.indexRange(db.workers().index(), 0, lowest, highest);
        reader.indexDescending(db.workers().index(), 0, [](qint64) { return true; });
        reader.indexDescending(db.attendances().index(), 0, [](qint64) { return true; });
        reader.indexEquals(db.clients().index(), 0, "client-1");
        reader.indexEquals(db.clients().index(), 0, "client-9");
    }
    for (WorkerAttendance &attendance : db.attendances().getAll())
        attendance.worker.load();
    db.write([&] {
        Worker sameDay;
        sameDay.name = QStringLiteral("Newcomer");
        sameDay.joinDate = day(4);
        db.workers().put(sameDay);
        db.clients().remove(1);
        db.workers().remove(2);
        WorkerAttendance attendance;
        attendance.signInTime = day(20);
        attendance.worker.setValue(sameDay);
        db.attendances().put(attendance);
        attendance.worker.save();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A byte for the table, a byte for the key's length, the key, then the value.
    if (size < 2)
        return 0;
    const Place &place = places[data[0] % std::size(places)];
    const size_t keyLength = std::min<size_t>(data[1], size - 2);
    QByteArray key(reinterpret_cast<const char *>(data + 2), qsizetype(keyLength));
    QByteArray value(
        reinterpret_cast<const char *>(data + 2 + keyLength), qsizetype(size - 2 - keyLength));
    if (place.fixedSize)
        value = value.leftJustified(8, '\0', true);

    const QByteArray &shop = shopFile();
    QFile file(storePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(shop) != shop.size())
        return 0;
    file.close();
    writeEntry(place, key, value);
    try {
        useShop();
    } catch (const StoreError &) {
    }
    AppDatabase::close(QStringLiteral("fuzz"));
    return 0;
}

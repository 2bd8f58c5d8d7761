// A small shop's store file with bytes changed anywhere in it, or cut short, as a
// failing disk could leave it. The structure check reads only inside the file; and a
// file it finds sound is then walked whole by the engine itself (every table, every
// entry and duplicate), which must not crash.
#include "appdatabase.h"
#include "lmdblayout.h"
#include "schemas.h"
#include "scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <lmdb.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace kavorlent;

namespace {

QString storePath()
{
    return scratchFolder().filePath(QStringLiteral("structure"));
}

// Enough of a shop for every kind of page: branch pages (many products), overflow runs
// (pictures), duplicates in a sub-page and in a table of their own (attendances of one
// worker through the link tables).
const QByteArray &shopFile()
{
    static const QByteArray bytes = [] {
        AppDatabase &db = AppDatabase::open(scratchFolder().path(), QStringLiteral("structure"));
        db.write([&] {
            Worker worker;
            worker.name = QStringLiteral("Worker");
            worker.joinDate = DateTime::fromMicrosecondsSinceEpoch(86400000000);
            db.workers().put(worker);
            for (int i = 0; i < 600; ++i) {
                WorkerAttendance attendance;
                attendance.signInTime = DateTime::fromMicrosecondsSinceEpoch(qint64(i) * 60000000);
                attendance.worker.setValue(worker);
                db.attendances().put(attendance);
                attendance.worker.save();
            }
            for (int i = 0; i < 300; ++i) {
                Product product;
                product.name = QStringLiteral("Product %1 with a long name").arg(i);
                product.barCode = QString::number(6130000000 + i);
                if (i % 100 == 0)
                    product.picture = QString(6000, QLatin1Char('P'));
                db.products().put(product);
            }
        });
        AppDatabase::close(QStringLiteral("structure"));
        QFile file(storePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return bytes;
}

// Every entry of every table, through the engine.
void walkWithEngine()
{
    MDB_env *env;
    if (mdb_env_create(&env) != MDB_SUCCESS)
        return;
    mdb_env_set_maxdbs(env, 128);
    MDB_txn *txn = nullptr;
    if (mdb_env_open(env, QFile::encodeName(storePath()).constData(),
            MDB_NOSUBDIR | MDB_RDONLY | MDB_NOLOCK, 0644)
            == MDB_SUCCESS
        && mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn) == MDB_SUCCESS) {
        MDB_dbi main;
        MDB_cursor *names;
        if (mdb_dbi_open(txn, nullptr, 0, &main) == 0 && mdb_cursor_open(txn, main, &names) == 0) {
            MDB_val name, record;
            int rc = mdb_cursor_get(names, &name, &record, MDB_FIRST);
            while (rc == MDB_SUCCESS) {
                const QByteArray table(
                    static_cast<const char *>(name.mv_data), qsizetype(name.mv_size));
                MDB_dbi dbi;
                MDB_cursor *cursor;
                if (mdb_dbi_open(txn, table.constData(), 0, &dbi) == 0
                    && mdb_cursor_open(txn, dbi, &cursor) == 0) {
                    MDB_val k, v;
                    MDB_stat stat;
                    mdb_stat(txn, dbi, &stat);
                    int step = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
                    while (step == MDB_SUCCESS)
                        step = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
                    step = mdb_cursor_get(cursor, &k, &v, MDB_LAST);
                    while (step == MDB_SUCCESS)
                        step = mdb_cursor_get(cursor, &k, &v, MDB_PREV);
                    mdb_cursor_close(cursor);
                }
                rc = mdb_cursor_get(names, &name, &record, MDB_NEXT);
            }
            mdb_cursor_close(names);
        }
        mdb_txn_abort(txn);
    }
    mdb_env_close(env);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Four bytes: how much of the file is kept (0: all of it); then edits, each an
    // offset (3 bytes, within the file), a length (1 byte) and the new bytes.
    const QByteArray &shop = shopFile();
    if (size < 4 || shop.isEmpty())
        return 0;
    quint32 keep;
    std::memcpy(&keep, data, 4);
    size_t length = keep == 0 ? size_t(shop.size()) : keep % size_t(shop.size());
    const std::unique_ptr<char[]> file(new char[length]);
    std::memcpy(file.get(), shop.constData(), length);
    size_t at = 4;
    while (at + 4 <= size && length > 0) {
        const size_t offset
            = (size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16) % length;
        const size_t count = std::min<size_t>({ data[at + 3], size - at - 4, length - offset });
        std::memcpy(file.get() + offset, data + at + 4, count);
        at += 4 + count;
    }

    const auto problem = lmdblayout::checkFile(
        QByteArrayView(file.get(), qsizetype(length)), lmdblayout::Reach {});
    if (problem)
        return 0;
    QFile out(storePath());
    if (!out.open(QIODevice::WriteOnly) || out.write(file.get(), qint64(length)) != qint64(length))
        return 0;
    out.close();
    walkWithEngine();
    return 0;
}

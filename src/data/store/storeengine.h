#pragma once

// The engine's own parts shared by the files of Store (opening and layout, writes,
// reads): tables, LMDB helpers and guards. Not part of the store's public face.

#include "schemainfo.h"
#include "store.h"
#include "storeerror.h"

#include <QByteArray>
#include <QString>

#include <lmdb.h>

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace kavorlent {

// Per noted collection: the ids of the running transaction, and (generation, id)
// pairs of committed ones after `knownFrom` up to `last`.
struct Store::ChangeNotes {
    struct Log {
        quint64 knownFrom = 0;
        quint64 last = 0;
        std::vector<qint64> running;
        std::vector<std::pair<quint64, qint64>> committed;
    };
    std::mutex mutex;
    std::map<int, Log> logs;
    std::atomic<bool> any { false };
};

struct Store::Index {
    IndexInfo info;
    MDB_dbi dbi = 0;
    PropertyType type = PropertyType::Text;
};

struct Store::Collection {
    CollectionInfo info;
    MDB_dbi dbi = 0;
    SlotOffsets offsets;
    std::vector<Index> indexes;
    std::vector<LinkHandle> links;
    std::vector<int> outgoing; // forward link tables leaving this collection
    std::vector<int> incoming; // forward link tables arriving at it
    QByteArray sequenceKey;
};

// How far the check of the file's pages has come, for the reads and writes that wait
// for it.
struct Store::CheckProgress {
    static constexpr MDB_dbi tableHandles = 130; // the engine's own two and 128 named
    std::mutex mutex;
    std::condition_variable changed;
    std::set<QByteArray> soundNames; // the named tables found sound so far
    std::array<std::atomic<bool>, tableHandles> sound {}; // the same by handle
    std::function<void(const StoreError &)> onFailure;
    std::thread checker;
    bool running = false;
    bool ended = false; // a check ended short of the whole file, with `failure`
    bool damaged = false;
    QString failure;
};

struct Store::LinkTables {
    int from = -1;
    int to = -1;
    bool toMany = false;
    MDB_dbi forward = 0;
    MDB_dbi backward = 0;
};

namespace engine {

constexpr size_t mebibyte = 1024 * 1024;
constexpr size_t minimumHeadroom = 64 * mebibyte; // room for a few of the largest records

// Read transactions begun from this thread on a store whose map may move.
extern thread_local int readersOnThread;

inline const QString diskFullMessage = QStringLiteral(
    "The disk is full: nothing of this change was saved. Free some space on the disk and "
    "try again.");

QString lmdbMessage(int rc); // in the store's own words for the engine's errors
bool isDamage(int rc); // an engine error that means the file is damaged
// Whether a failed write ran out of room.
bool outOfRoom(int rc, const QString &path);

inline MDB_val value(QByteArrayView bytes)
{
    return MDB_val { size_t(bytes.size()), const_cast<char *>(bytes.data()) };
}

inline QByteArrayView view(const MDB_val &v)
{
    return QByteArrayView(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
}

struct Key {
    explicit Key(qint64 id) { encodeKey(id, bytes); }
    MDB_val val() { return MDB_val { 8, bytes }; }
    char bytes[8];
};

inline QString name(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The key under which a text index files this text (UTF-8): folded unless the
// index is case sensitive, then its first 400 bytes (a value index) or their hash.
QByteArray textIndexKey(const IndexInfo &index, QByteArrayView utf8);

// An LMDB handle, closed on every way out of the scope that opened it.
template<class Handle, void (*close)(Handle *)> class Owned {
public:
    Owned() = default;
    ~Owned()
    {
        if (m_handle)
            close(m_handle);
    }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;

    Handle *get() const { return m_handle; }

protected:
    Handle *m_handle = nullptr; // set only once opening succeeded
};

class Cursor : public Owned<MDB_cursor, mdb_cursor_close> {
public:
    // LMDB's result; the cursor stays closed unless it succeeds.
    int open(MDB_txn *txn, MDB_dbi table)
    {
        MDB_cursor *cursor = nullptr;
        const int rc = mdb_cursor_open(txn, table, &cursor);
        if (rc == MDB_SUCCESS)
            m_handle = cursor;
        return rc;
    }
    int get(MDB_val *key, MDB_val *data, MDB_cursor_op op)
    {
        return mdb_cursor_get(m_handle, key, data, op);
    }
};

// A read transaction of the engine's own.
class ReadTransaction : public Owned<MDB_txn, mdb_txn_abort> {
public:
    int begin(MDB_env *env)
    {
        MDB_txn *txn = nullptr;
        const int rc = mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn);
        if (rc == MDB_SUCCESS)
            m_handle = txn;
        return rc;
    }
};

} // namespace engine
} // namespace kavorlent

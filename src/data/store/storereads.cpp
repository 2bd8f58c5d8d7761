// Reads: read transactions, record and index lookups, cursors, and the checks
// that keep a damaged file from making the program read outside it.
#include "store.h"

#include "recordcodec.h"
#include "storeengine.h"
#include "storeerror.h"

#include <cstring>
#include <limits>

namespace kavorlent {

using namespace engine;

// Gives the limits that checked tests against. In a write transaction a value may also lie outside
// the map, since LMDB can hold changed pages in memory of its own until the commit.
detail::ValueBounds Store::valueBounds(bool writing) const
{
    MDB_envinfo info;
    if (const int rc = mdb_env_info(m_env, &info); rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its state"));
    detail::ValueBounds bounds;
    bounds.map = m_mapBase.load();
    bounds.mapEnd = bounds.map + info.me_mapsize;
    // Page numbers start at 0, hence the + 1: with pages of 4096 bytes and a last page of 9, the
    // used part is 10 * 4096 = 40960 bytes long.
    bounds.used = bounds.map + (size_t(info.me_last_pgno) + 1) * m_pageSize;
    bounds.ownPages = writing;
    return bounds;
}

MDB_txn *Store::beginTxn(unsigned flags, detail::ValueBounds *bounds, const QString &what)
{
    MDB_txn *txn = nullptr;
    int rc = mdb_txn_begin(m_env, nullptr, flags, &txn);
    bool moved = false;
    if (rc == MDB_MAP_RESIZED) { // another process grew the map
        // A size of 0 makes LMDB adopt the size recorded in the file. The map may then sit at
        // another address, so locateMap has to run before valueBounds reads m_mapBase.
        mdb_env_set_mapsize(m_env, 0);
        rc = mdb_txn_begin(m_env, nullptr, flags, &txn);
        moved = true;
    }
    if (rc != MDB_SUCCESS)
        fail(rc, what);
    try {
        if (moved)
            locateMap(txn);
        *bounds = valueBounds(!(flags & MDB_RDONLY));
    } catch (...) {
        mdb_txn_abort(txn);
        throw;
    }
    return txn;
}

// Tests address and size but copies nothing, so the view is good only until the transaction ends
// or, in a write transaction, until its next write.
QByteArrayView Store::checked(const MDB_val &v, const detail::ValueBounds &bounds) const
{
    const quintptr at = quintptr(v.mv_data);
    if (at >= bounds.map && at < bounds.mapEnd) {
        // Compares with the room left, as adding the size to the address could wrap around. With
        // 40960 bytes used, a value of 100 bytes at offset 40900 is refused, since only 60 remain.
        if (at >= bounds.used || v.mv_size > bounds.used - at)
            damaged(QStringLiteral("a stored value lies beyond the end of the file"));
    } else if (!bounds.ownPages || v.mv_data == nullptr) {
        damaged(QStringLiteral("a stored value lies outside the file"));
    }
    if (v.mv_size > size_t(std::numeric_limits<qsizetype>::max()))
        damaged(QStringLiteral("a stored value is too large"));
    return view(v);
}

qint64 Store::checkedId(const MDB_val &v, const detail::ValueBounds &bounds) const
{
    const QByteArrayView bytes = checked(v, bounds);
    // decodeKey gets a bare pointer and no length, so the length has to be settled first.
    if (bytes.size() != 8)
        damaged(QStringLiteral("an entry that should hold an id does not"));
    return decodeKey(bytes.data());
}

// The ids stored under one key of a table that keeps several per key, in their order.
std::vector<qint64> Store::idsUnderKey(MDB_txn *txn, MDB_dbi table, MDB_val key,
    const detail::ValueBounds &bounds, const QString &what) const
{
    std::vector<qint64> result;
    awaitChecked(table);
    Cursor cursor;
    if (const int rc = cursor.open(txn, table); rc != MDB_SUCCESS)
        fail(rc, what);
    MDB_val v;
    // MDB_SET_KEY lands on the key's first id and MDB_NEXT_DUP stays under that key. A missing key
    // and a finished list both give MDB_NOTFOUND, so an unknown key yields an empty result.
    int rc = cursor.get(&key, &v, MDB_SET_KEY);
    while (rc == MDB_SUCCESS) {
        result.push_back(checkedId(v, bounds));
        rc = cursor.get(&key, &v, MDB_NEXT_DUP);
    }
    if (rc != MDB_NOTFOUND)
        fail(rc, what);
    return result;
}

StoreReader::StoreReader(const Store &store)
    : m_store(store)
{
    // On the writing thread the reader borrows the open write transaction and so sees changes not
    // yet committed. It does not set m_own, which leaves ending the transaction to commitWrite or
    // abortWrite.
    if (store.isWriting()) {
        m_txn = store.m_writeTxn;
        m_bounds = store.m_writeBounds;
        return;
    }
    // Held as long as the reader lives, so whoever wants m_mapMutex exclusively waits for it.
    // Members go after the destructor's body, so the transaction ends before the lock is released.
    m_lock = std::shared_lock(store.m_mapMutex);
    m_txn = const_cast<Store &>(store).beginTxn(
        MDB_RDONLY, &m_bounds, QStringLiteral("begin reading"));
    m_own = true;
    ++readersOnThread;
}

StoreReader::~StoreReader()
{
    if (m_own) {
        mdb_txn_abort(m_txn);
        --readersOnThread;
    }
}

std::optional<QByteArrayView> StoreReader::get(int collection, qint64 id) const
{
    const MDB_dbi table = m_store.m_collections.at(size_t(collection))->dbi;
    m_store.awaitChecked(table);
    Key key(id);
    MDB_val k = key.val(), v;
    const int rc = mdb_get(m_txn, table, &k, &v);
    if (rc == MDB_NOTFOUND)
        return std::nullopt;
    if (rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("read a record"));
    return m_store.checked(v, m_bounds);
}

qint64 StoreReader::count(int collection) const
{
    MDB_stat stat;
    const int rc = mdb_stat(m_txn, m_store.m_collections.at(size_t(collection))->dbi, &stat);
    if (rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("count records"));
    return qint64(stat.ms_entries);
}

// A read transaction gives the id of the commit it sees, a write transaction its own new id: after
// commit 41 a reader returns 41 and a writer 42.
quint64 StoreReader::generation() const
{
    return quint64(mdb_txn_id(m_txn));
}

// Pairs are stored in both directions, so the owner is the key either way; a backward handle picks
// the table keyed by the other end.
std::vector<qint64> StoreReader::linkTargets(const LinkHandle &link, qint64 owner) const
{
    const Store::LinkTables &tables = m_store.m_links.at(size_t(link.table));
    return m_store.pairs(m_txn, link.backward ? tables.backward : tables.forward, owner, m_bounds);
}

// Both limits are included, and ids come by rising key. With keys 5, 10, 10 and 21, the range 10
// to 20 starts at the first 10, takes both ids and stops at 21.
std::vector<qint64> StoreReader::indexRange(
    int collection, int index, qint64 lower, qint64 upper) const
{
    std::vector<qint64> result;
    if (lower > upper)
        return result;
    const MDB_dbi dbi = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index)).dbi;
    m_store.awaitChecked(dbi);
    Cursor cursor;
    if (const int rc = cursor.open(m_txn, dbi); rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("read an index"));
    Key from(lower), to(upper);
    MDB_val k = from.val(), v;
    int rc = cursor.get(&k, &v, MDB_SET_RANGE);
    while (rc == MDB_SUCCESS) {
        const QByteArrayView key = m_store.checked(k, m_bounds);
        // The scan relies on key bytes sorting as their numbers do. Leaving here keeps rc at
        // MDB_SUCCESS, so the check below does not take it for an error.
        if (key.size() != 8 || std::memcmp(key.data(), to.bytes, 8) > 0)
            break;
        result.push_back(m_store.checkedId(v, m_bounds));
        rc = cursor.get(&k, &v, MDB_NEXT);
    }
    if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND)
        m_store.fail(rc, QStringLiteral("read an index"));
    return result;
}

std::vector<qint64> StoreReader::indexEquals(int collection, int index, QByteArrayView utf8) const
{
    const Store::Index &table
        = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index));
    const QByteArray key = textIndexKey(table.info, utf8);
    std::vector<qint64> result;
    if (table.info.unique) {
        m_store.awaitChecked(table.dbi);
        MDB_val k = value(key), v;
        const int rc = mdb_get(m_txn, table.dbi, &k, &v);
        if (rc == MDB_SUCCESS)
            result.push_back(m_store.checkedId(v, m_bounds));
        else if (rc != MDB_NOTFOUND)
            m_store.fail(rc, QStringLiteral("read an index"));
        return result;
    }
    return m_store.idsUnderKey(
        m_txn, table.dbi, value(key), m_bounds, QStringLiteral("read an index"));
}

// Goes from the highest key down until visit returns false. With ids 1 and 4 under key a, and 2
// and 3 under key b in an index that is not unique, the order is 2, 3, 1, 4.
void StoreReader::indexDescending(
    int collection, int index, const std::function<bool(qint64)> &visit) const
{
    const Store::Index &table
        = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index));
    m_store.awaitChecked(table.dbi);
    Cursor cursor;
    if (const int rc = cursor.open(m_txn, table.dbi); rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("read an index"));
    const auto idOf = [this](const MDB_val &v) { return m_store.checkedId(v, m_bounds); };
    MDB_val k, v;
    int rc = cursor.get(&k, &v, MDB_LAST);
    bool going = true;
    while (rc == MDB_SUCCESS && going) {
        if (table.info.unique) {
            going = visit(idOf(v));
            if (going)
                rc = cursor.get(&k, &v, MDB_PREV);
            continue;
        }
        // The ids of one value lie ascending among its duplicates. Set again on the
        // value, as LMDB's step to the last entry leaves no way to its next duplicate.
        MDB_val current = k;
        rc = cursor.get(&current, &v, MDB_SET_KEY);
        while (rc == MDB_SUCCESS && going) {
            going = visit(idOf(v));
            rc = cursor.get(&k, &v, MDB_NEXT_DUP);
        }
        if (going && rc == MDB_NOTFOUND) // from this value's last duplicate to the value before
            rc = cursor.get(&k, &v, MDB_LAST_DUP);
        // Lands on the last entry of the value before, which the next round sets back to its
        // first. Ahead of the first value it gives MDB_NOTFOUND, and the loop ends.
        if (going && rc == MDB_SUCCESS)
            rc = cursor.get(&k, &v, MDB_PREV_NODUP);
    }
    if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND)
        m_store.fail(rc, QStringLiteral("read an index"));
}

qint64 StoreReader::indexCount(int collection, int index) const
{
    MDB_stat stat;
    const int rc = mdb_stat(
        m_txn, m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index)).dbi, &stat);
    if (rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("count index entries"));
    // Two records that share a key count as two, and records without a key in this index are not
    // counted.
    return qint64(stat.ms_entries);
}

// The cursor works inside the reader's transaction, so the reader must outlive it.
StoreCursor::StoreCursor(const StoreReader &reader, int collection)
    : m_reader(reader)
{
    const MDB_dbi table = reader.m_store.m_collections.at(size_t(collection))->dbi;
    reader.m_store.awaitChecked(table);
    const int rc = mdb_cursor_open(reader.m_txn, table, &m_cursor);
    if (rc != MDB_SUCCESS)
        reader.m_store.fail(rc, QStringLiteral("read a collection"));
}

StoreCursor::~StoreCursor()
{
    mdb_cursor_close(m_cursor);
}

// After a hit, next goes on with the following id. A miss returns false and leaves m_id and
// m_bytes as they were.
bool StoreCursor::seek(qint64 id)
{
    Key key(id);
    MDB_val k = key.val(), v;
    const int rc = mdb_cursor_get(m_cursor, &k, &v, MDB_SET_KEY);
    if (rc == MDB_NOTFOUND)
        return false;
    if (rc != MDB_SUCCESS)
        m_reader.m_store.fail(rc, QStringLiteral("read a record"));
    m_started = true;
    m_id = id;
    m_bytes = m_reader.m_store.checked(v, m_reader.m_bounds);
    return true;
}

bool StoreCursor::next()
{
    MDB_val k, v;
    const int rc = mdb_cursor_get(m_cursor, &k, &v, m_started ? MDB_NEXT : MDB_FIRST);
    m_started = true;
    if (rc == MDB_NOTFOUND)
        return false;
    if (rc != MDB_SUCCESS)
        m_reader.m_store.fail(rc, QStringLiteral("read a collection"));
    m_id = m_reader.m_store.checkedId(k, m_reader.m_bounds);
    m_bytes = m_reader.m_store.checked(v, m_reader.m_bounds);
    return true;
}

} // namespace kavorlent

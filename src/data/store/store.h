#pragma once

#include "linkhandle.h"
#include "schema/schemainfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <thread>
#include <vector>

struct MDB_env;
struct MDB_txn;
struct MDB_cursor;
struct MDB_val;
typedef unsigned int MDB_dbi;

class QJsonArray;
class QLockFile;

namespace kavorlent {

class StoreError;

namespace detail {
class TxnJournal;

// Where the bytes that the engine hands out may lie: inside the pages the file
// holds or, in a write transaction, in that transaction's own new pages. A damaged
// page can name a place or a size beyond them, and reading there would crash.
struct ValueBounds {
    quintptr map = 0; // start of the memory map
    quintptr mapEnd = 0; // end of its reserved range
    quintptr used = 0; // end of the pages the file holds
    bool ownPages = false; // a write transaction: its new pages live outside the map
};
} // namespace detail

// The object store over one LMDB environment file: one table per collection keyed
// by id, the indexes, two tables per link (forwards and backwards) and the metadata
// that records each collection's slot offsets. Write transactions run one at a time;
// a write transaction begun on a thread that already holds one joins it. Reads run
// in their own short read transaction, or inside the thread's write transaction
// (and then see its writes). Every failure throws StoreError.
class Store {
public:
    // Opens the store file at filePath, creating it when missing. The file is reached
    // through any links on its path: its lock file is that file's path + "-lock". Throws
    // StoreError when the file is damaged, was written by a newer program or with an
    // incompatible schema, cannot be created, is a link to nothing, or is already open in
    // this or another process (the file's path + "-open" marks it, and the file itself is
    // locked while open, so that a second name of it, a hard link, is refused too).
    // Before LMDB reads the file, its structure is checked: every page of a file that is
    // not large; else the pages of the main table and of the named tables in
    // `readAtOpening` (and the metadata's), or every page when the opening is to write
    // into the file, and the rest is left to checkAllPages().
    Store(const QString &filePath, std::vector<CollectionInfo> collections,
        std::vector<QByteArray> readAtOpening = {});
    // The largest file whose every page is checked before opening (64 MiB).
    static void setWholeCheckLimit(qint64 bytes);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    QString filePath() const { return m_path; }
    int collectionCount() const { return int(m_collections.size()); }
    int collectionIndex(std::string_view name) const; // -1 when not opened
    const CollectionInfo &collectionInfo(int collection) const;
    const SlotOffsets &slotOffsets(int collection) const;
    const LinkHandle &linkHandle(int collection, int linkIndex) const;
    // The same link read from its other end.
    LinkHandle reversed(const LinkHandle &link) const;

    // Write transactions. beginWrite joins the thread's running transaction.
    // commitWrite throws StoreError when the commit fails or when a step of the
    // transaction failed (then nothing is committed). abortWrite never throws.
    void beginWrite();
    void commitWrite();
    void abortWrite() noexcept;
    bool isWriting() const; // this thread holds a write transaction of this store
    // A step failed: the running transaction will not commit.
    void failWrite() noexcept;

    // Writes, inside a write transaction only (else StoreError). Any failure
    // throws StoreError and dooms the transaction.
    // Stores bytes under id (a new id for unassignedId) and gives the id. Refuses
    // a record that breaks a unique index.
    qint64 put(int collection, qint64 id, QByteArrayView bytes);
    // Removes the record, its index entries and its links both ways; nothing when absent.
    void remove(int collection, qint64 id);
    void writeToOne(const LinkHandle &link, qint64 owner, std::optional<qint64> target);
    void writeToMany(const LinkHandle &link, qint64 owner, const std::vector<qint64> &added,
        const std::vector<qint64> &removed);

    // Throws StoreError outside a write transaction of this thread.
    void requireWrite() const;

    // Damage found in the file since it was opened (by a read, a write or the structure
    // check of its pages), as the message that told it; from then on every write
    // transaction is refused with it, so that nothing more is written into a damaged shop.
    std::optional<QString> damage() const;
    void noteDamage(const QString &message) const;
    // Checks the pages of every table of the snapshot a new read sees, as the opening
    // checked the main table's, noting what it finds damaged. Gives the damage, or nothing.
    // Runs on any thread that holds no write transaction; the opening leaves it to be
    // called after the first frame.
    std::optional<QString> checkAllPages();
    // The same on a thread of the store's own; onFailure runs there when the check finds
    // damage (kind Damaged) or cannot be carried out (kind Other: short of memory, a lock
    // refused, anything else), at once, on this thread, when that happened already. A check
    // that failed is not tried again: what it had not found sound stays refused. Closing
    // the store stops the check. Until the check has found a table sound, a read of that
    // table waits for it, and a write waits for the whole file; either starts the check
    // when it has not begun, and throws StoreError when it failed first.
    void checkAllPagesInBackground(std::function<void(const StoreError &)> onFailure);
    // For tests: runs on the check's own thread before each check, so that a test can make
    // the check fail as a full memory would.
    static void setBeforeBackgroundCheck(std::function<void()> step);

    // For copies of a collection's texts kept beside the store: the ids of its records
    // that each write transaction of this process put or removed, noted when it
    // commits (an abort notes nothing). Noting starts at the first call, which gives
    // the generation (see StoreReader) from which changes are known. Must not be
    // called by a thread that holds a write transaction.
    quint64 noteChanges(int collection);
    // The ids changed by the transactions committed after generation `after` up to
    // `upTo`, or none when one of them is unknown (made by another process, or before
    // noting began). Changes up to `after` are forgotten.
    std::optional<std::vector<qint64>> changesBetween(int collection, quint64 after, quint64 upTo);

private:
    friend class StoreReader;
    friend class StoreCursor;
    struct Collection;
    struct Index;
    struct LinkTables;
    struct ChangeNotes;
    struct TableList;
    struct CheckProgress;

    void takeOpenMark();
    void lockStoreFile();
    StoreError alreadyOpen() const;
    void checkStructure(bool everything);
    void checkBeforeOpeningWrites();
    void startChecking() const;
    QString uncheckedMessage(const QString &reason) const;
    void noteTableSound(QByteArrayView table) const;
    void endChecking(const std::optional<QString> &failure, bool damage) const;
    void awaitChecked(MDB_dbi table) const;
    void awaitAllChecked() const;
    void waitForCheck(const std::function<bool()> &sound) const;
    void openTables(bool created);
    void checkStoredLayout(
        Collection &collection, const QJsonArray &properties, int staticSize) const;
    void refuseUnknownLayouts(MDB_txn *txn, const detail::ValueBounds &bounds);
    void loadCollectionMeta(
        MDB_txn *txn, TableList &tables, Collection &collection, const detail::ValueBounds &bounds);
    void growIfNeeded();
    void releaseWrite() noexcept;
    void noteChange(int collection, qint64 id);
    qint64 nextId(Collection &collection, qint64 requested);
    std::optional<QByteArray> indexKey(
        const Collection &collection, const Index &index, QByteArrayView record) const;
    void addPair(const LinkTables &link, qint64 from, qint64 to);
    void removePair(const LinkTables &link, qint64 from, qint64 to);
    std::vector<qint64> pairs(
        MDB_txn *txn, MDB_dbi table, qint64 key, const detail::ValueBounds &bounds) const;
    void clearFrom(const LinkTables &link, qint64 from);
    void clearTo(const LinkTables &link, qint64 to);
    void requireRecord(int collection, qint64 id);
    void check(int rc, const char *what);
    MDB_dbi openTable(MDB_txn *txn, TableList &tables, const QByteArray &table, unsigned flags,
        bool *created = nullptr);
    [[noreturn]] void damaged(const QString &what) const;
    void refuseWritesIfDamaged() const;
    [[noreturn]] void fail(int rc, const QString &what) const;
    void locateMap(MDB_txn *txn);
    // Begins a transaction with these engine flags, taking in a map that another
    // process grew, and gives the bounds of what it may read. Throws StoreError
    // naming `what`, with nothing begun, when that fails.
    MDB_txn *beginTxn(unsigned flags, detail::ValueBounds *bounds, const QString &what);
    detail::ValueBounds valueBounds(bool writing) const;
    QByteArrayView checked(const MDB_val &value, const detail::ValueBounds &bounds) const;
    qint64 checkedId(const MDB_val &value, const detail::ValueBounds &bounds) const;
    std::vector<qint64> idsUnderKey(MDB_txn *txn, MDB_dbi table, MDB_val key,
        const detail::ValueBounds &bounds, const QString &what) const;

    QString m_path; // as the program names it
    QString m_file; // the file itself, links resolved: its open mark and lock lie beside it
    std::vector<QByteArray> m_readAtOpening;
    std::unique_ptr<QLockFile> m_openMark;
    int m_fileLock = -1; // holds the lock on the store file itself, whatever its name
    mutable std::atomic<bool> m_allChecked { false }; // every page of the file was found sound
    std::atomic<bool> m_stopChecking { false };
    std::unique_ptr<CheckProgress> m_progress;
    std::map<QByteArray, MDB_dbi> m_tableHandles; // the named tables opened, by name
    MDB_env *m_env = nullptr;
    size_t m_pageSize = 4096;
    std::atomic<quintptr> m_mapBase { 0 };
    detail::ValueBounds m_writeBounds;
    MDB_dbi m_meta = 0;
    std::vector<std::unique_ptr<Collection>> m_collections;
    std::vector<LinkTables> m_links;

    std::mutex m_writeMutex; // held from the outermost begin to its commit or abort
    std::atomic<std::thread::id> m_writer {};
    MDB_txn *m_writeTxn = nullptr;
    int m_depth = 0;
    bool m_doomed = false;
    bool m_growNeeded = false;
    std::unique_ptr<detail::TxnJournal> m_journal;
    std::unique_ptr<ChangeNotes> m_changes;
    // Readers of other threads hold it shared; growing the map holds it alone.
    mutable std::shared_timed_mutex m_mapMutex;
    mutable std::atomic<bool> m_damaged { false };
    mutable std::mutex m_damageMutex;
    mutable QString m_damage;
};

// A read of the store: the thread's write transaction when it holds one, else a
// short read transaction of its own. The bytes it hands out point into the map
// and are valid until it ends (or, inside a write transaction, until the next write).
class StoreReader {
public:
    // Throws StoreError when no read transaction can be begun.
    explicit StoreReader(const Store &store);
    ~StoreReader();
    StoreReader(const StoreReader &) = delete;
    StoreReader &operator=(const StoreReader &) = delete;

    const Store &store() const { return m_store; }
    std::optional<QByteArrayView> get(int collection, qint64 id) const;
    qint64 count(int collection) const; // the engine's own entry count
    // The write generation this read sees: the id of the last transaction committed
    // before it began (inside a write transaction, that transaction's id). Two reads
    // with the same generation see the same records.
    quint64 generation() const;
    std::vector<qint64> linkTargets(const LinkHandle &link, qint64 owner) const;
    // Ids whose indexed value lies from lower to upper, both included, in value order.
    std::vector<qint64> indexRange(int collection, int index, qint64 lower, qint64 upper) const;
    // Ids that a text index holds under this exact text, ascending. A hash index may
    // also give records with another text of the same hash: callers check them.
    std::vector<qint64> indexEquals(int collection, int index, QByteArrayView utf8) const;
    // Walks an integer or date-time value index from the largest value down (equal
    // values in ascending id) while visit(id) returns true.
    void indexDescending(int collection, int index, const std::function<bool(qint64)> &visit) const;
    // Number of entries of an index (records without the value have none).
    qint64 indexCount(int collection, int index) const;

private:
    friend class Store;
    friend class StoreCursor;
    const Store &m_store;
    MDB_txn *m_txn = nullptr;
    bool m_own = false;
    detail::ValueBounds m_bounds;
    std::shared_lock<std::shared_timed_mutex> m_lock;
};

// Walks the records of one collection in ascending id.
class StoreCursor {
public:
    StoreCursor(const StoreReader &reader, int collection);
    ~StoreCursor();
    StoreCursor(const StoreCursor &) = delete;
    StoreCursor &operator=(const StoreCursor &) = delete;

    bool next(); // false at the end
    // Moves to the record with this id; false when there is none. Quicker than
    // StoreReader::get for ids near the last one sought.
    bool seek(qint64 id);
    qint64 id() const { return m_id; }
    QByteArrayView bytes() const { return m_bytes; }

private:
    const StoreReader &m_reader;
    MDB_cursor *m_cursor = nullptr;
    bool m_started = false;
    qint64 m_id = 0;
    QByteArrayView m_bytes;
};

// Keys: 8 bytes big-endian with the sign bit flipped, so byte order is numeric order.
void encodeKey(qint64 value, char *out);
qint64 decodeKey(const char *in);

} // namespace kavorlent

// Write transactions and the writes inside them: records, their index entries,
// links, and the notes of which ids each commit changed.
#include "store.h"

#include "recordcodec.h"
#include "recordid.h"
#include "storeengine.h"
#include "storeerror.h"
#include "txnjournal.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kavorlent {

using namespace engine;

// releaseWrite stores a default thread id, which no running thread has, so this is false whenever
// nobody writes.
bool Store::isWriting() const
{
    return m_writer.load() == std::this_thread::get_id();
}

void Store::requireWrite() const
{
    if (!isWriting())
        throw StoreError(
            QStringLiteral("A change to the store was made outside a write transaction."));
}

void Store::beginWrite()
{
    if (isWriting()) {
        ++m_depth;
        return;
    }
    refuseWritesIfDamaged();
    m_writeMutex.lock();
    growIfNeeded();
    try {
        m_writeTxn = beginTxn(0, &m_writeBounds, QStringLiteral("begin a change"));
    } catch (...) {
        m_writeMutex.unlock();
        throw;
    }
    // From here a StoreReader on this thread borrows m_writeTxn and a further beginWrite only
    // raises the depth, so the transaction and m_writeBounds must be set by now.
    m_writer.store(std::this_thread::get_id());
    m_depth = 1;
    m_doomed = false;
    m_journal = std::make_unique<detail::TxnJournal>();
}

// Ends nothing itself: the mark makes the outermost commitWrite roll everything back. Off the
// writing thread it does nothing.
void Store::failWrite() noexcept
{
    if (isWriting())
        m_doomed = true;
}

void Store::commitWrite()
{
    requireWrite();
    const QString failedStep
        = QStringLiteral("A step of this change failed, so nothing of it was saved.");
    // An inner commit saves nothing: after two beginWrite calls the first commit takes the depth
    // from 2 to 1, and only the second one writes. The level is closed even when this throws, so
    // an abortWrite after it would count against the level around it.
    if (m_depth > 1) {
        --m_depth;
        if (m_doomed)
            throw StoreError(failedStep);
        return;
    }
    if (m_doomed) {
        abortWrite();
        throw StoreError(failedStep);
    }
    const quint64 generation = quint64(mdb_txn_id(m_writeTxn));
    const int rc = mdb_txn_commit(m_writeTxn);
    m_writeTxn = nullptr; // a commit frees the transaction even when it fails
    if (rc != MDB_SUCCESS) {
        if (rc == MDB_MAP_FULL)
            m_growNeeded = true;
        m_journal->rollBackAll();
        releaseWrite();
        fail(rc, QStringLiteral("save the change"));
    }
    // If the last commit was 41, this transaction has id 42. Without changes LMDB stays at 41, the
    // comparison fails and the logs are left as they are.
    MDB_envinfo info;
    // A commit without changes keeps the generation it had.
    if (m_changes->any && mdb_env_info(m_env, &info) == MDB_SUCCESS
        && quint64(info.me_last_txnid) >= generation) {
        std::lock_guard lock(m_changes->mutex);
        for (auto &[collection, log] : m_changes->logs) {
            // Example: a log ends at 41 and this commit is 43. Commit 42 is not in the notes, so
            // the old ones go and only changes after 42 count as known.
            if (generation != log.last + 1) {
                // Another process wrote in between: what it changed is unknown.
                log.committed.clear();
                log.knownFrom = generation - 1;
            }
            for (qint64 id : log.running)
                log.committed.emplace_back(generation, id);
            log.running.clear();
            // Moves on in every log, also for a collection this commit left alone; otherwise the
            // next commit would look like a gap.
            log.last = generation;
        }
    }
    m_journal->forgetAll();
    releaseWrite();
}

void Store::abortWrite() noexcept
{
    if (!isWriting())
        return;
    // One LMDB transaction serves all levels, so an inner level cannot be undone alone. It dooms
    // the whole, which the outermost commit or abort then discards.
    if (m_depth > 1) {
        --m_depth;
        m_doomed = true;
        return;
    }
    if (m_writeTxn)
        mdb_txn_abort(m_writeTxn);
    m_writeTxn = nullptr;
    // Must come before releaseWrite, which destroys the journal: its destructor has the objects
    // forget their saved state instead of restoring it.
    m_journal->rollBackAll();
    releaseWrite();
}

void Store::releaseWrite() noexcept
{
    if (m_changes->any) {
        std::lock_guard lock(m_changes->mutex);
        for (auto &entry : m_changes->logs)
            entry.second.running.clear(); // an abort (after a commit, already empty)
    }
    m_journal.reset();
    m_depth = 0;
    m_doomed = false;
    // Cleared before the unlock, as the next writer may store its own id at once and a later reset
    // would wipe that out.
    m_writer.store(std::thread::id());
    m_writeMutex.unlock();
}

void Store::noteChange(int collection, qint64 id)
{
    if (!m_changes->any)
        return;
    std::lock_guard lock(m_changes->mutex);
    const auto log = m_changes->logs.find(collection);
    // Waits in running until commitWrite knows the change is saved and under which generation. An
    // id changed twice is noted twice.
    if (log != m_changes->logs.end())
        log->second.running.push_back(id);
}

quint64 Store::noteChanges(int collection)
{
    if (isWriting())
        throw StoreError(QStringLiteral("Changes cannot be noted inside a write transaction."));
    // No write transaction of this process runs while the lock is held, so the last
    // committed generation is the one changes are known from.
    std::lock_guard writing(m_writeMutex);
    MDB_envinfo info;
    if (const int rc = mdb_env_info(m_env, &info); rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its state"));
    const quint64 now = quint64(info.me_last_txnid);
    // Taken after m_writeMutex, as in commitWrite; the opposite order could leave two threads
    // waiting for each other.
    std::lock_guard lock(m_changes->mutex);
    auto [log, added] = m_changes->logs.try_emplace(collection);
    // A log that does not end at the last commit has missed something and starts afresh. One that
    // is up to date stays, and its earlier starting point is returned.
    if (added || log->second.last != now) {
        log->second = ChangeNotes::Log { now, now, {}, {} };
        m_changes->any = true;
    }
    return log->second.knownFrom;
}

// Covers the commits later than the first generation up to and including the second; an id can
// appear more than once. An empty optional means the log does not cover that range, which must not
// be taken for "nothing changed".
std::optional<std::vector<qint64>> Store::changesBetween(
    int collection, quint64 after, quint64 upTo)
{
    std::lock_guard lock(m_changes->mutex);
    const auto found = m_changes->logs.find(collection);
    if (found == m_changes->logs.end())
        return std::nullopt;
    ChangeNotes::Log &log = found->second;
    if (after < log.knownFrom || upTo > log.last || after > upTo)
        return std::nullopt;
    std::vector<qint64> ids;
    for (const auto &[generation, id] : log.committed) {
        if (generation > after && generation <= upTo)
            ids.push_back(id);
    }
    // Asking also discards: with notes for 41, 42 and 43, a call for 41 to 43 returns the ids of
    // 42 and 43, drops those of 41 and raises knownFrom to 41. A later call starting at 40 then
    // gets an empty optional.
    std::erase_if(log.committed, [after](const auto &change) { return change.first <= after; });
    log.knownFrom = std::max(log.knownFrom, after);
    return ids;
}

// Picks the id to store under and keeps the last one on file, which only rises. With last 5, an
// unassigned id becomes 6, a requested 9 raises the last to 9, and a requested 3 leaves it at 5.
// remove does not touch the entry, so the ids of removed records are not handed out again.
qint64 Store::nextId(Collection &collection, qint64 requested)
{
    MDB_val key = value(collection.sequenceKey), stored;
    qint64 last = 0;
    const int got = mdb_get(m_writeTxn, m_meta, &key, &stored);
    if (got == MDB_SUCCESS) {
        // Restarting from a damaged entry would give the ids of stored records again,
        // and the next record would overwrite one of them.
        const QByteArrayView bytes = checked(stored, m_writeBounds);
        if (bytes.size() != 8)
            damaged(QStringLiteral("last id of %1").arg(name(collection.info.name)));
        std::memcpy(&last, bytes.data(), 8);
        if (last < 0)
            damaged(QStringLiteral("last id of %1").arg(name(collection.info.name)));
    } else if (got != MDB_NOTFOUND) {
        check(got, "read the last id");
    }
    qint64 id = requested;
    if (id == unassignedId) {
        if (last == std::numeric_limits<qint64>::max())
            throw StoreError(QStringLiteral("No more ids are left in this collection."));
        id = last + 1;
    }
    if (id > last) {
        MDB_val v { 8, &id };
        check(mdb_put(m_writeTxn, m_meta, &key, &v, 0), "write the last id");
    }
    return id;
}

qint64 Store::put(int collectionIndex, qint64 id, QByteArrayView bytes)
{
    requireWrite();
    try {
        awaitAllChecked();
        Collection &collection = *m_collections.at(size_t(collectionIndex));
        const RecordReader validated(bytes); // refuses bytes that are not a record
        Q_UNUSED(validated);
        // Settled before nextId replaces id, as the test for a damaged last id needs to know
        // whether the id is a fresh one.
        const bool newRecord = id == unassignedId;
        id = nextId(collection, id);
        noteChange(collectionIndex, id);
        Key key(id);
        MDB_val k = key.val(), old;
        const int got = mdb_get(m_writeTxn, collection.dbi, &k, &old);
        if (got != MDB_NOTFOUND)
            check(got, "read a record");
        const bool replacing = got == MDB_SUCCESS;
        if (replacing && newRecord)
            damaged(QStringLiteral("last id of %1").arg(name(collection.info.name)));
        const QByteArrayView oldBytes = replacing ? checked(old, m_writeBounds) : QByteArrayView();

        // Every unique index is checked before anything is written.
        std::vector<std::pair<std::optional<QByteArray>, std::optional<QByteArray>>> keys;
        for (const Index &index : collection.indexes) {
            // Both keys are worked out and kept as QByteArray ahead of the writes below, since a
            // write may invalidate the bytes oldBytes points at.
            auto newKey = indexKey(collection, index, bytes);
            auto oldKey = replacing ? indexKey(collection, index, oldBytes) : std::nullopt;
            if (index.info.unique && newKey) {
                MDB_val ik = value(*newKey), holder;
                const int found = mdb_get(m_writeTxn, index.dbi, &ik, &holder);
                // The holder may be this very record: saving record 7 again with its key finds 7
                // and passes, while record 8 with that key is refused.
                if (found == MDB_SUCCESS && checkedId(holder, m_writeBounds) != id)
                    throw StoreError(
                        QStringLiteral("Another %1 with the same %2 is already stored.")
                            .arg(name(collection.info.name), name(index.info.name)),
                        StoreError::Kind::Duplicate);
                if (found != MDB_NOTFOUND)
                    check(found, "read an index");
            }
            keys.emplace_back(std::move(oldKey), std::move(newKey));
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto &[oldKey, newKey] = keys[i];
            // Also true when both are absent, so a record without a key in this index needs no
            // work.
            if (oldKey == newKey)
                continue;
            MDB_dbi dbi = collection.indexes[i].dbi;
            if (oldKey) {
                MDB_val ik = value(*oldKey), iv = key.val();
                // Without data, mdb_del removes everything under the key. Where records can share
                // a key, the id has to be given so that the entries of the others stay.
                const int rc = mdb_del(
                    m_writeTxn, dbi, &ik, collection.indexes[i].info.unique ? nullptr : &iv);
                if (rc != MDB_NOTFOUND)
                    check(rc, "update an index");
            }
            if (newKey) {
                MDB_val ik = value(*newKey), iv = key.val();
                check(mdb_put(m_writeTxn, dbi, &ik, &iv, 0), "update an index");
            }
        }
        MDB_val v = value(bytes);
        check(mdb_put(m_writeTxn, collection.dbi, &k, &v, 0), "save a record");
        return id;
    } catch (...) {
        // Some writes may already be in the transaction. Even if a caller catches the exception,
        // commitWrite then refuses to save the half-done change; a duplicate key dooms it too.
        m_doomed = true;
        throw;
    }
}

void Store::remove(int collectionIndex, qint64 id)
{
    requireWrite();
    try {
        awaitAllChecked();
        Collection &collection = *m_collections.at(size_t(collectionIndex));
        Key key(id);
        MDB_val k = key.val(), old;
        const int got = mdb_get(m_writeTxn, collection.dbi, &k, &old);
        // Removing what is not stored counts as done: nothing is noted and the transaction is not
        // doomed.
        if (got == MDB_NOTFOUND)
            return;
        check(got, "read a record");
        const QByteArrayView oldBytes = checked(old, m_writeBounds);
        noteChange(collectionIndex, id);
        for (const Index &index : collection.indexes) {
            if (const auto oldKey = indexKey(collection, index, oldBytes)) {
                MDB_val ik = value(*oldKey), iv = key.val();
                const int rc
                    = mdb_del(m_writeTxn, index.dbi, &ik, index.info.unique ? nullptr : &iv);
                if (rc != MDB_NOTFOUND)
                    check(rc, "update an index");
            }
        }
        check(mdb_del(m_writeTxn, collection.dbi, &k, nullptr), "delete a record");
        // The record can stand at either end of a pair, so both kinds of table are cleared; a pair
        // left behind would name a record that is gone.
        for (int table : collection.outgoing)
            clearFrom(m_links[size_t(table)], id);
        for (int table : collection.incoming)
            clearTo(m_links[size_t(table)], id);
    } catch (...) {
        m_doomed = true;
        throw;
    }
}

std::vector<qint64> Store::pairs(
    MDB_txn *txn, MDB_dbi table, qint64 keyId, const detail::ValueBounds &bounds) const
{
    Key key(keyId);
    return idsUnderKey(txn, table, key.val(), bounds, QStringLiteral("read a link"));
}

// Linking 3 to 8 stores 8 under 3 in forward and 3 under 8 in backward, and the two tables must
// agree. MDB_NODUPDATA answers MDB_KEYEXIST for a pair already there, which counts as done.
void Store::addPair(const LinkTables &link, qint64 from, qint64 to)
{
    Key a(from), b(to);
    MDB_val ka = a.val(), kb = b.val();
    int rc = mdb_put(m_writeTxn, link.forward, &ka, &kb, MDB_NODUPDATA);
    if (rc != MDB_KEYEXIST)
        check(rc, "save a link");
    rc = mdb_put(m_writeTxn, link.backward, &kb, &ka, MDB_NODUPDATA);
    if (rc != MDB_KEYEXIST)
        check(rc, "save a link");
}

void Store::removePair(const LinkTables &link, qint64 from, qint64 to)
{
    Key a(from), b(to);
    MDB_val ka = a.val(), kb = b.val();
    int rc = mdb_del(m_writeTxn, link.forward, &ka, &kb);
    if (rc != MDB_NOTFOUND)
        check(rc, "remove a link");
    rc = mdb_del(m_writeTxn, link.backward, &kb, &ka);
    if (rc != MDB_NOTFOUND)
        check(rc, "remove a link");
}

void Store::clearFrom(const LinkTables &link, qint64 from)
{
    // pairs returns the ids in a vector of their own, so removing entries does not disturb the
    // loop.
    for (qint64 to : pairs(m_writeTxn, link.forward, from, m_writeBounds))
        removePair(link, from, to);
}

void Store::clearTo(const LinkTables &link, qint64 to)
{
    for (qint64 from : pairs(m_writeTxn, link.backward, to, m_writeBounds))
        removePair(link, from, to);
}

void Store::requireRecord(int collection, qint64 id)
{
    Key key(id);
    MDB_val k = key.val(), v;
    const int rc = mdb_get(m_writeTxn, m_collections[size_t(collection)]->dbi, &k, &v);
    if (rc == MDB_NOTFOUND)
        throw StoreError(QStringLiteral("A link names a %1 record (id %2) that is not stored.")
                             .arg(name(m_collections[size_t(collection)]->info.name))
                             .arg(id));
    check(rc, "read a record");
}

void Store::writeToOne(const LinkHandle &link, qint64 owner, std::optional<qint64> target)
{
    requireWrite();
    try {
        awaitAllChecked();
        const LinkTables &tables = m_links.at(size_t(link.table));
        if (target)
            requireRecord(link.targetCollection, *target);
        if (!link.backward) {
            clearFrom(tables, owner);
            if (target)
                addPair(tables, owner, *target);
        } else {
            // Here the owner is the far end, so its old pair is found through backward. If a
            // target may point at one record only, its present link goes as well: with 3 linked to
            // 8, giving owner 9 the target 3 drops 3 to 8 before adding 3 to 9.
            clearTo(tables, owner);
            if (target) {
                if (!link.forwardToMany)
                    clearFrom(tables, *target);
                addPair(tables, *target, owner);
            }
        }
    } catch (...) {
        m_doomed = true;
        throw;
    }
}

void Store::writeToMany(const LinkHandle &link, qint64 owner, const std::vector<qint64> &added,
    const std::vector<qint64> &removed)
{
    requireWrite();
    try {
        awaitAllChecked();
        const LinkTables &tables = m_links.at(size_t(link.table));
        for (qint64 target : added)
            requireRecord(link.targetCollection, target);
        // Removals go first, so an id in both lists ends up linked.
        for (qint64 target : removed)
            link.backward ? removePair(tables, target, owner) : removePair(tables, owner, target);
        for (qint64 target : added) {
            if (!link.backward) {
                addPair(tables, owner, target);
            } else {
                if (!link.forwardToMany)
                    clearFrom(tables, target); // the far end holds one target only
                addPair(tables, target, owner);
            }
        }
    } catch (...) {
        m_doomed = true;
        throw;
    }
}

} // namespace kavorlent

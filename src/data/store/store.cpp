#include "store.h"

#include "recordcodec.h"
#include "recordid.h"
#include "storeerror.h"
#include "txnjournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStorageInfo>

#include <lmdb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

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

namespace {

// 2: the metadata lists every table of the file ("tables").
constexpr int storeFormat = 2;
constexpr size_t mebibyte = 1024 * 1024;
constexpr size_t initialMapSize = 128 * mebibyte;
constexpr size_t minimumHeadroom = 64 * mebibyte; // room for a few of the largest records

std::mutex openPathsMutex;
std::set<QString> openPaths;

QString lmdbMessage(int rc)
{
    return QString::fromLocal8Bit(mdb_strerror(rc));
}

const QString diskFullMessage = QStringLiteral(
    "The disk is full: nothing of this change was saved. Free some space on the disk and "
    "try again.");

// Whether a failed write ran out of room. A write cut short by a full disk comes
// back as an input/output error, so that one counts when the disk is nearly full.
bool outOfRoom(int rc, const QString &path)
{
    if (rc == ENOSPC || rc == EFBIG)
        return true;
#ifdef EDQUOT
    if (rc == EDQUOT)
        return true;
#endif
    if (rc != EIO)
        return false;
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    constexpr qint64 nearlyFull = 32 * 1024 * 1024;
    return volume.isValid() && volume.bytesAvailable() >= 0
        && volume.bytesAvailable() < nearlyFull;
}

[[noreturn]] void fail(int rc, const QString &what, const QString &path)
{
    if (rc == MDB_MAP_FULL)
        throw StoreError(QStringLiteral("The store file is full; nothing of this change was saved. "
                                        "Please try again."),
            StoreError::Kind::Full);
    if (outOfRoom(rc, path))
        throw StoreError(diskFullMessage, StoreError::Kind::Full);
    if (rc == MDB_CORRUPTED || rc == MDB_PAGE_NOTFOUND || rc == MDB_INCOMPATIBLE)
        throw StoreError(
            QStringLiteral("The store file %1 is damaged (%2).").arg(path, lmdbMessage(rc)),
            StoreError::Kind::Damaged);
    throw StoreError(QStringLiteral("The store could not %1: %2").arg(what, lmdbMessage(rc)));
}

MDB_val value(QByteArrayView bytes)
{
    return MDB_val { size_t(bytes.size()), const_cast<char *>(bytes.data()) };
}

QByteArrayView view(const MDB_val &v)
{
    return QByteArrayView(static_cast<const char *>(v.mv_data), qsizetype(v.mv_size));
}

struct Key {
    explicit Key(qint64 id) { encodeKey(id, bytes); }
    MDB_val val() { return MDB_val { 8, bytes }; }
    char bytes[8];
};

QString name(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

const char *typeName(PropertyType type)
{
    switch (type) {
    case PropertyType::Text:
        return "text";
    case PropertyType::Integer:
        return "integer";
    case PropertyType::Real:
        return "real";
    case PropertyType::Boolean:
        return "boolean";
    case PropertyType::DateTime:
        return "datetime";
    }
    return "";
}

// Stable 64-bit FNV-1a of the UTF-8 bytes, for the hash indexes.
qint64 fnv1a(QByteArrayView bytes)
{
    quint64 hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ull;
    }
    return qint64(hash);
}

// LMDB takes UTF-8 paths on Windows and the file system's own bytes elsewhere.
QByteArray nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

// A read transaction begun from this thread on a store whose map may move.
thread_local int readersOnThread = 0;

} // namespace

void encodeKey(qint64 value, char *out)
{
    const quint64 flipped = quint64(value) ^ (quint64(1) << 63);
    for (int i = 0; i < 8; ++i)
        out[i] = char((flipped >> (8 * (7 - i))) & 0xff);
}

qint64 decodeKey(const char *in)
{
    quint64 flipped = 0;
    for (int i = 0; i < 8; ++i)
        flipped = (flipped << 8) | quint8(in[i]);
    return qint64(flipped ^ (quint64(1) << 63));
}

void Store::damaged(const QString &what) const
{
    throw StoreError(
        QStringLiteral("The store file %1 is damaged (%2).").arg(m_path, what), StoreError::Kind::Damaged);
}

void Store::fail(int rc, const QString &what) const
{
    kavorlent::fail(rc, what, m_path);
}

// The engine does not say where it mapped the file. Every page starts with its own
// page number, so any page found through the main table gives the map's start, and
// the two meta pages at that start (each with the engine's magic number) confirm
// it. Called with a transaction that has written nothing yet, after each remap.
void Store::locateMap(MDB_txn *txn)
{
    MDB_cursor *cursor;
    if (const int rc = mdb_cursor_open(txn, 1 /* the main table */, &cursor); rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its main table"));
    MDB_val k, v;
    const int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
    mdb_cursor_close(cursor);
    if (rc == MDB_NOTFOUND)
        return; // a new file: nothing to find yet, and nothing to read either
    if (rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its main table"));
    constexpr size_t headerSize = 16; // page number, padding, flags, lower and upper bounds
    constexpr quint32 magic = 0xBEEFC0DE;
    const quintptr page = quintptr(k.mv_data) & ~quintptr(m_pageSize - 1);
    quint64 number;
    std::memcpy(&number, reinterpret_cast<const void *>(page), sizeof number);
    MDB_envinfo info;
    if (const int got = mdb_env_info(m_env, &info); got != MDB_SUCCESS)
        fail(got, QStringLiteral("read its state"));
    if (number > info.me_last_pgno)
        damaged(QStringLiteral("a page of its main table"));
    const quintptr base = page - quintptr(number) * m_pageSize;
    for (quintptr meta : { base, base + m_pageSize }) {
        quint32 found;
        std::memcpy(&found, reinterpret_cast<const void *>(meta + headerSize), sizeof found);
        if (found != magic)
            damaged(QStringLiteral("a page of its main table"));
    }
    m_mapBase.store(base);
}

detail::ValueBounds Store::valueBounds(bool writing) const
{
    MDB_envinfo info;
    if (const int rc = mdb_env_info(m_env, &info); rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its state"));
    detail::ValueBounds bounds;
    bounds.map = m_mapBase.load();
    bounds.mapEnd = bounds.map + info.me_mapsize;
    bounds.used = bounds.map + (size_t(info.me_last_pgno) + 1) * m_pageSize;
    bounds.ownPages = writing;
    return bounds;
}

QByteArrayView Store::checked(const MDB_val &v, const detail::ValueBounds &bounds) const
{
    const quintptr at = quintptr(v.mv_data);
    if (at >= bounds.map && at < bounds.mapEnd) {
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
    if (bytes.size() != 8)
        damaged(QStringLiteral("an entry that should hold an id does not"));
    return decodeKey(bytes.data());
}

// The ids stored under one key of a table that keeps several per key, in their order.
std::vector<qint64> Store::idsUnderKey(MDB_txn *txn, MDB_dbi table, MDB_val key,
    const detail::ValueBounds &bounds, const QString &what) const
{
    std::vector<qint64> result;
    MDB_cursor *cursor;
    if (const int rc = mdb_cursor_open(txn, table, &cursor); rc != MDB_SUCCESS)
        fail(rc, what);
    MDB_val v;
    int rc = mdb_cursor_get(cursor, &key, &v, MDB_SET_KEY);
    try {
        while (rc == MDB_SUCCESS) {
            result.push_back(checkedId(v, bounds));
            rc = mdb_cursor_get(cursor, &key, &v, MDB_NEXT_DUP);
        }
    } catch (...) {
        mdb_cursor_close(cursor);
        throw;
    }
    mdb_cursor_close(cursor);
    if (rc != MDB_NOTFOUND)
        fail(rc, what);
    return result;
}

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

struct Store::LinkTables {
    int from = -1;
    int to = -1;
    bool toMany = false;
    MDB_dbi forward = 0;
    MDB_dbi backward = 0;
};

void Store::check(int rc, const char *what)
{
    if (rc != MDB_SUCCESS) {
        if (rc == MDB_MAP_FULL)
            m_growNeeded = true;
        fail(rc, QString::fromLatin1(what));
    }
}

Store::Store(const QString &filePath, std::vector<CollectionInfo> collections)
    : m_path(QFileInfo(filePath).absoluteFilePath())
    , m_changes(std::make_unique<ChangeNotes>())
{
    {
        std::lock_guard lock(openPathsMutex);
        if (!openPaths.insert(m_path).second)
            throw StoreError(QStringLiteral("The store %1 is already open.").arg(m_path),
                StoreError::Kind::AlreadyOpen);
    }
    try {
        const QFileInfo file(m_path);
        if (!QDir().mkpath(file.absolutePath()))
            throw StoreError(
                QStringLiteral("The folder %1 could not be created.").arg(file.absolutePath()));
        // One program at a time: two copies writing the same shop would each sell
        // from its own stale view of prices and stock. The mark names the process
        // holding it, so one left by a crashed copy is taken over.
        m_openMark = std::make_unique<QLockFile>(m_path + QStringLiteral("-open"));
        m_openMark->setStaleLockTime(0);
        bool marked = m_openMark->tryLock(0);
        qint64 holder = 0;
        QString host, program;
        if (!marked && m_openMark->error() == QLockFile::LockFailedError
            && !m_openMark->getLockInfo(&holder, &host, &program)) {
            // A mark that names nobody (cut short as it was written) holds nothing.
            m_openMark->removeStaleLockFile();
            marked = m_openMark->tryLock(0);
        }
        if (!marked && m_openMark->error() == QLockFile::LockFailedError)
            throw StoreError(QStringLiteral("This shop is already open in another Kavorlent "
                                            "window (%1). Use that window, or close it and "
                                            "start again.")
                                 .arg(m_path),
                StoreError::Kind::AlreadyOpen);
        const bool created = !file.exists() || file.size() == 0;
        size_t mapSize = initialMapSize;
        if (!created) {
            const size_t fileSize = size_t(file.size());
            mapSize = std::max(
                mapSize, (fileSize + minimumHeadroom + mebibyte - 1) / mebibyte * mebibyte);
        }
        int rc = mdb_env_create(&m_env);
        if (rc == MDB_SUCCESS)
            rc = mdb_env_set_maxdbs(m_env, 128);
        if (rc == MDB_SUCCESS)
            rc = mdb_env_set_mapsize(m_env, mapSize);
        if (rc == MDB_SUCCESS)
            rc = mdb_env_open(
                m_env, nativePath(m_path).constData(), MDB_NOSUBDIR | MDB_NOTLS, 0644);
        if (rc == MDB_INVALID || rc == MDB_CORRUPTED || rc == MDB_VERSION_MISMATCH)
            throw StoreError(QStringLiteral("The store file %1 is damaged or is not a Kavorlent "
                                            "store (%2).")
                                 .arg(m_path, lmdbMessage(rc)),
                StoreError::Kind::Damaged);
        if (rc != MDB_SUCCESS && outOfRoom(rc, m_path))
            throw StoreError(diskFullMessage, StoreError::Kind::Full);
        if (rc != MDB_SUCCESS)
            throw StoreError(QStringLiteral("The store file %1 could not be opened: %2")
                                 .arg(m_path, lmdbMessage(rc)));
        MDB_stat envStat;
        if (mdb_env_stat(m_env, &envStat) == MDB_SUCCESS)
            m_pageSize = envStat.ms_psize;
        if (!created) {
            // A file cut short (an interrupted copy, a full disk) ends before its last
            // page, and the first read past its end would bring the program down.
            MDB_envinfo info;
            if (mdb_env_info(m_env, &info) == MDB_SUCCESS
                && (qint64(info.me_last_pgno) + 1) * qint64(m_pageSize) > file.size())
                damaged(QStringLiteral("it is shorter than the data it holds"));
        }

        for (CollectionInfo &info : collections) {
            auto collection = std::make_unique<Collection>();
            collection->info = std::move(info);
            collection->sequenceKey = "sequence:"
                + QByteArray(collection->info.name.data(), qsizetype(collection->info.name.size()));
            m_collections.push_back(std::move(collection));
        }
        openTables(created);
        MDB_txn *reading = nullptr;
        if (const int begun = mdb_txn_begin(m_env, nullptr, MDB_RDONLY, &reading); begun != MDB_SUCCESS)
            fail(begun, QStringLiteral("begin reading"));
        try {
            locateMap(reading);
        } catch (...) {
            mdb_txn_abort(reading);
            throw;
        }
        mdb_txn_abort(reading);
    } catch (...) {
        if (m_env)
            mdb_env_close(m_env);
        m_openMark.reset();
        std::lock_guard lock(openPathsMutex);
        openPaths.erase(m_path);
        throw;
    }
}

Store::~Store()
{
    if (m_writeTxn && isWriting()) {
        m_depth = 1;
        abortWrite();
    }
    mdb_env_close(m_env);
    m_openMark.reset();
    std::lock_guard lock(openPathsMutex);
    openPaths.erase(m_path);
}

int Store::collectionIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_collections.size(); ++i) {
        if (m_collections[i]->info.name == name)
            return int(i);
    }
    return -1;
}

const CollectionInfo &Store::collectionInfo(int collection) const
{
    return m_collections.at(size_t(collection))->info;
}

const SlotOffsets &Store::slotOffsets(int collection) const
{
    return m_collections.at(size_t(collection))->offsets;
}

const LinkHandle &Store::linkHandle(int collection, int linkIndex) const
{
    return m_collections.at(size_t(collection))->links.at(size_t(linkIndex));
}

LinkHandle Store::reversed(const LinkHandle &link) const
{
    LinkHandle reverse = link;
    std::swap(reverse.ownerCollection, reverse.targetCollection);
    reverse.backward = !link.backward;
    // From the far end, a forward link is as many as the number of owners per target.
    reverse.toMany = link.backward ? link.forwardToMany : true;
    return reverse;
}

void Store::openTables(bool created)
{
    MDB_txn *txn = nullptr;
    check(mdb_txn_begin(m_env, nullptr, 0, &txn), "begin opening");
    try {
        MDB_dbi main;
        check(mdb_dbi_open(txn, nullptr, 0, &main), "open its main table");
        MDB_stat mainStat;
        check(mdb_stat(txn, main, &mainStat), "read its main table");
        locateMap(txn);
        const int rc = mdb_dbi_open(txn, "meta", mainStat.ms_entries > 0 ? 0 : MDB_CREATE, &m_meta);
        if (rc == MDB_NOTFOUND)
            throw StoreError(
                QStringLiteral("The store file %1 is damaged or is not a Kavorlent store.")
                    .arg(m_path),
                StoreError::Kind::Damaged);
        check(rc, "open its metadata");
        const detail::ValueBounds bounds = valueBounds(true);

        MDB_val formatKey = value("format"), formatValue;
        const int got = mdb_get(txn, m_meta, &formatKey, &formatValue);
        int format = storeFormat;
        if (got == MDB_NOTFOUND) {
            if (!created && mainStat.ms_entries > 0)
                throw StoreError(
                    QStringLiteral("The store file %1 is damaged or is not a Kavorlent store.")
                        .arg(m_path),
                    StoreError::Kind::Damaged);
        } else {
            check(got, "read its metadata");
            bool ok = false;
            format = checked(formatValue, bounds).toByteArray().toInt(&ok);
            if (!ok)
                damaged(QStringLiteral("format"));
            if (format > storeFormat)
                throw StoreError(
                    QStringLiteral("The store file %1 was written by a newer version of "
                                   "Kavorlent; please update the program.")
                        .arg(m_path));
        }
        if (got == MDB_NOTFOUND || format < storeFormat) {
            const QByteArray text = QByteArray::number(storeFormat);
            MDB_val v = value(text);
            check(mdb_put(txn, m_meta, &formatKey, &v, 0), "write its metadata");
        }

        // The tables the layout lists must all be found: one that is missing means its
        // name was damaged, and making it anew would hide the shop's data behind the
        // damaged name.
        MDB_val tablesKey = value("tables"), tablesValue;
        const int listed = mdb_get(txn, m_meta, &tablesKey, &tablesValue);
        if (listed == MDB_SUCCESS) {
            const QJsonDocument list = QJsonDocument::fromJson(checked(tablesValue, bounds).toByteArray());
            if (!list.isArray())
                damaged(QStringLiteral("list of tables"));
            for (const QJsonValue &table : list.array()) {
                if (!table.isString() || table.toString().isEmpty())
                    damaged(QStringLiteral("list of tables"));
                m_listedTables.insert(table.toString().toUtf8());
            }
        } else if (listed == MDB_NOTFOUND) {
            // Earlier files kept no list: their tables are listed as they are found.
            if (got != MDB_NOTFOUND && format >= 2)
                damaged(QStringLiteral("list of tables"));
            m_tablesChanged = true;
        } else {
            check(listed, "read its metadata");
        }

        for (size_t c = 0; c < m_collections.size(); ++c)
            loadCollectionMeta(txn, *m_collections[c], int(c));

        // Forward links first, so that backlinks can find their tables.
        for (size_t c = 0; c < m_collections.size(); ++c) {
            Collection &collection = *m_collections[c];
            collection.links.resize(collection.info.links.size());
            for (size_t l = 0; l < collection.info.links.size(); ++l) {
                const LinkInfo &link = collection.info.links[l];
                if (!link.backlinkOf.empty())
                    continue;
                const int target = collectionIndex(link.target);
                if (target < 0)
                    throw StoreError(
                        QStringLiteral("The link %1 names a collection that is not open.")
                            .arg(name(link.name)));
                LinkTables tables { int(c), target, link.toMany, 0, 0 };
                const QByteArray suffix = QByteArray(collection.info.name.data(),
                                              qsizetype(collection.info.name.size()))
                    + '.' + QByteArray(link.name.data(), qsizetype(link.name.size()));
                const unsigned flags = MDB_DUPSORT | MDB_DUPFIXED;
                tables.forward = openTable(txn, "link:" + suffix, flags);
                tables.backward = openTable(txn, "backlink:" + suffix, flags);
                const int table = int(m_links.size());
                m_links.push_back(tables);
                collection.outgoing.push_back(table);
                m_collections[size_t(target)]->incoming.push_back(table);
                collection.links[l]
                    = LinkHandle { int(c), target, table, false, link.toMany, link.toMany };
            }
        }
        for (size_t c = 0; c < m_collections.size(); ++c) {
            Collection &collection = *m_collections[c];
            for (size_t l = 0; l < collection.info.links.size(); ++l) {
                const LinkInfo &link = collection.info.links[l];
                if (link.backlinkOf.empty())
                    continue;
                const int target = collectionIndex(link.target);
                int table = -1;
                if (target >= 0) {
                    const Collection &far = *m_collections[size_t(target)];
                    for (size_t f = 0; f < far.info.links.size(); ++f) {
                        if (far.info.links[f].name == link.backlinkOf
                            && far.info.links[f].backlinkOf.empty()
                            && far.links[f].targetCollection == int(c))
                            table = far.links[f].table;
                    }
                }
                if (table < 0)
                    throw StoreError(
                        QStringLiteral("The backlink %1 names no link of an open collection.")
                            .arg(name(link.name)));
                collection.links[l] = LinkHandle { int(c), target, table, true, link.toMany,
                    m_links[size_t(table)].toMany };
            }
        }
        if (m_tablesChanged) {
            QJsonArray list;
            for (const QByteArray &table : m_listedTables)
                list.append(QString::fromUtf8(table));
            const QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Compact);
            MDB_val v = value(text);
            check(mdb_put(txn, m_meta, &tablesKey, &v, 0), "write its metadata");
        }
        const int committed = mdb_txn_commit(txn);
        txn = nullptr; // a commit frees the transaction even when it fails
        check(committed, "finish opening");
    } catch (...) {
        if (txn)
            mdb_txn_abort(txn);
        throw;
    }
}

MDB_dbi Store::openTable(MDB_txn *txn, const QByteArray &table, unsigned flags, bool *created)
{
    MDB_dbi dbi = 0;
    int rc = mdb_dbi_open(txn, table.constData(), flags, &dbi);
    if (rc == MDB_NOTFOUND) {
        if (m_listedTables.count(table))
            damaged(QStringLiteral("its table %1 is missing").arg(QString::fromUtf8(table)));
        rc = mdb_dbi_open(txn, table.constData(), flags | MDB_CREATE, &dbi);
        if (created)
            *created = true;
    }
    check(rc, "open a table");
    if (m_listedTables.insert(table).second)
        m_tablesChanged = true;
    return dbi;
}

void Store::loadCollectionMeta(MDB_txn *txn, Collection &collection, int index)
{
    const CollectionInfo &info = collection.info;
    const QString collectionName = name(info.name);
    Q_UNUSED(index);
    collection.dbi = openTable(txn, collectionName.toLatin1(), 0);

    // Slot offsets: those already persisted stay, new properties get slots at the end.
    const QByteArray metaKey = "collection:" + collectionName.toLatin1();
    MDB_val key = value(metaKey), stored;
    QJsonArray properties;
    int staticSize = 2;
    const int got = mdb_get(txn, m_meta, &key, &stored);
    if (got == MDB_SUCCESS) {
        const QJsonObject meta
            = QJsonDocument::fromJson(checked(stored, valueBounds(true)).toByteArray()).object();
        if (meta.isEmpty())
            damaged(QStringLiteral("schema of %1").arg(collectionName));
        if (meta.value(QLatin1String("id")).toString() != QString::number(info.id))
            throw StoreError(QStringLiteral("The store file %1 holds another kind of %2; it does "
                                            "not fit this program.")
                                 .arg(m_path, collectionName));
        properties = meta.value(QLatin1String("properties")).toArray();
        staticSize = meta.value(QLatin1String("staticSize")).toInt();
    } else if (got != MDB_NOTFOUND) {
        check(got, "read its metadata");
    }

    bool changed = got != MDB_SUCCESS;
    // The stored slots by property name (the last entry of a name wins), read once.
    struct StoredSlot {
        QString type;
        int offset;
    };
    QHash<QString, StoredSlot> storedSlots;
    for (const QJsonValue &entry : std::as_const(properties)) {
        const QJsonObject object = entry.toObject();
        storedSlots.insert(object.value(QLatin1String("name")).toString(),
            { object.value(QLatin1String("type")).toString(),
                object.value(QLatin1String("offset")).toInt() });
    }
    collection.offsets.assign(info.properties.size() + 1, 0);
    for (size_t p = 0; p < info.properties.size(); ++p) {
        const PropertyInfo &property = info.properties[p];
        const QString propertyName = name(property.name);
        int offset = -1;
        if (const auto found = storedSlots.constFind(propertyName);
            found != storedSlots.constEnd()) {
            if (found->type != QLatin1String(typeName(property.type)))
                throw StoreError(QStringLiteral("The store file %1 keeps %2.%3 as another type; it "
                                                "does not fit this program.")
                                     .arg(m_path, collectionName, propertyName));
            offset = found->offset;
        }
        if (offset < 0) {
            offset = staticSize;
            staticSize += slotWidth(property.type);
            properties.append(QJsonObject { { QLatin1String("name"), propertyName },
                { QLatin1String("type"), QLatin1String(typeName(property.type)) },
                { QLatin1String("offset"), offset } });
            changed = true;
        }
        if (offset < 2 || offset + slotWidth(property.type) > staticSize)
            damaged(QStringLiteral("slots of %1").arg(collectionName));
        collection.offsets[p] = offset;
    }
    if (staticSize > 0xffff)
        throw StoreError(
            QStringLiteral("The collection %1 has too many properties.").arg(collectionName));
    collection.offsets.back() = staticSize;
    if (changed) {
        const QJsonObject meta { { QLatin1String("name"), collectionName },
            { QLatin1String("id"), QString::number(info.id) },
            { QLatin1String("staticSize"), staticSize },
            { QLatin1String("properties"), properties } };
        const QByteArray text = QJsonDocument(meta).toJson(QJsonDocument::Compact);
        MDB_val v = value(text);
        check(mdb_put(txn, m_meta, &key, &v, 0), "write its metadata");
    }

    // Indexes: a missing index of a collection that already holds records is built.
    MDB_stat stat;
    check(mdb_stat(txn, collection.dbi, &stat), "read a collection");
    for (const IndexInfo &indexInfo : info.indexes) {
        Index index { indexInfo, 0, info.properties.at(size_t(indexInfo.propertyId)).type };
        const QByteArray indexName = "index:" + collectionName.toLatin1() + '.'
            + QByteArray(indexInfo.name.data(), qsizetype(indexInfo.name.size()));
        const unsigned flags = indexInfo.unique ? 0u : unsigned(MDB_DUPSORT | MDB_DUPFIXED);
        bool build = false;
        index.dbi = openTable(txn, indexName, flags, &build);
        collection.indexes.push_back(index);
        if (build && stat.ms_entries > 0) {
            MDB_cursor *cursor;
            check(mdb_cursor_open(txn, collection.dbi, &cursor), "build an index");
            MDB_val k, v;
            const detail::ValueBounds bounds = valueBounds(true);
            int step = mdb_cursor_get(cursor, &k, &v, MDB_FIRST);
            try {
                while (step == MDB_SUCCESS) {
                    if (auto indexed = indexKey(collection, index, checked(v, bounds))) {
                        MDB_val ik = value(*indexed);
                        check(mdb_put(txn, index.dbi, &ik, &k, 0), "build an index");
                    }
                    step = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
                }
            } catch (...) {
                mdb_cursor_close(cursor);
                throw;
            }
            mdb_cursor_close(cursor);
            if (step != MDB_NOTFOUND)
                check(step, "build an index");
        }
    }
}

std::optional<QByteArray> Store::indexKey(
    const Collection &collection, const Index &index, QByteArrayView record) const
{
    const RecordReader reader(record);
    const int slot = collection.offsets[size_t(index.info.propertyId)];
    QByteArray key(8, Qt::Uninitialized);
    switch (index.type) {
    case PropertyType::Text: {
        const auto text = reader.textBytes(slot);
        if (!text)
            return std::nullopt;
        QByteArray bytes = index.info.caseSensitive ? text->toByteArray()
                                                    : decodeUtf8(*text).toCaseFolded().toUtf8();
        if (index.info.kind == IndexKind::Value)
            return bytes.left(400);
        encodeKey(fnv1a(bytes), key.data());
        return key;
    }
    case PropertyType::Integer:
    case PropertyType::DateTime: {
        const auto number = reader.integer(slot);
        if (!number)
            return std::nullopt;
        encodeKey(*number, key.data());
        return key;
    }
    case PropertyType::Real: {
        const double real = reader.real(slot);
        if (std::isnan(real))
            return std::nullopt;
        qint64 bits;
        std::memcpy(&bits, &real, 8);
        // Order-preserving: negative reals reversed.
        encodeKey(bits < 0 ? qint64(~quint64(bits) ^ (quint64(1) << 63)) : bits, key.data());
        return key;
    }
    case PropertyType::Boolean:
        return QByteArray(1, reader.boolean(slot) ? 2 : 1);
    }
    return std::nullopt;
}

void Store::growIfNeeded()
{
    MDB_envinfo info;
    MDB_stat stat;
    if (mdb_env_info(m_env, &info) != MDB_SUCCESS || mdb_env_stat(m_env, &stat) != MDB_SUCCESS)
        return;
    const size_t used = (size_t(info.me_last_pgno) + 1) * stat.ms_psize;
    const size_t wanted = std::max(minimumHeadroom, used / 2);
    if (!m_growNeeded && info.me_mapsize >= used + wanted)
        return;
    size_t size = std::max(info.me_mapsize * (m_growNeeded ? 2 : 1), used + 2 * wanted);
    size = (size + 16 * mebibyte - 1) / (16 * mebibyte) * (16 * mebibyte);
    // Only while no read transaction of this process is running.
    if (readersOnThread > 0)
        return;
    std::unique_lock lock(m_mapMutex, std::chrono::seconds(2));
    if (!lock.owns_lock())
        return;
    if (mdb_env_set_mapsize(m_env, size) != MDB_SUCCESS)
        return;
    m_growNeeded = false;
    // The map has moved: find it again before any reader of another thread runs.
    MDB_txn *reading = nullptr;
    if (mdb_txn_begin(m_env, nullptr, MDB_RDONLY, &reading) != MDB_SUCCESS)
        return;
    try {
        locateMap(reading);
    } catch (const StoreError &) {
    }
    mdb_txn_abort(reading);
}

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
    m_writeMutex.lock();
    growIfNeeded();
    int rc = mdb_txn_begin(m_env, nullptr, 0, &m_writeTxn);
    bool moved = false;
    if (rc == MDB_MAP_RESIZED) { // another process grew the map
        mdb_env_set_mapsize(m_env, 0);
        rc = mdb_txn_begin(m_env, nullptr, 0, &m_writeTxn);
        moved = true;
    }
    if (rc != MDB_SUCCESS) {
        m_writeTxn = nullptr;
        m_writeMutex.unlock();
        fail(rc, QStringLiteral("begin a change"));
    }
    try {
        if (moved)
            locateMap(m_writeTxn);
        m_writeBounds = valueBounds(true);
    } catch (...) {
        mdb_txn_abort(m_writeTxn);
        m_writeTxn = nullptr;
        m_writeMutex.unlock();
        throw;
    }
    m_writer.store(std::this_thread::get_id());
    m_depth = 1;
    m_doomed = false;
    m_journal = std::make_unique<detail::TxnJournal>();
}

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
    MDB_envinfo info;
    // A commit without changes keeps the generation it had.
    if (m_changes->any && mdb_env_info(m_env, &info) == MDB_SUCCESS
        && quint64(info.me_last_txnid) >= generation) {
        std::lock_guard lock(m_changes->mutex);
        for (auto &[collection, log] : m_changes->logs) {
            if (generation != log.last + 1) {
                // Another process wrote in between: what it changed is unknown.
                log.committed.clear();
                log.knownFrom = generation - 1;
            }
            for (qint64 id : log.running)
                log.committed.emplace_back(generation, id);
            log.running.clear();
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
    if (m_depth > 1) {
        --m_depth;
        m_doomed = true;
        return;
    }
    if (m_writeTxn)
        mdb_txn_abort(m_writeTxn);
    m_writeTxn = nullptr;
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
    m_writer.store(std::thread::id());
    m_writeMutex.unlock();
}

void Store::noteChange(int collection, qint64 id)
{
    if (!m_changes->any)
        return;
    std::lock_guard lock(m_changes->mutex);
    const auto log = m_changes->logs.find(collection);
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
    std::lock_guard lock(m_changes->mutex);
    auto [log, added] = m_changes->logs.try_emplace(collection);
    if (added || log->second.last != now) {
        log->second = ChangeNotes::Log { now, now, {}, {} };
        m_changes->any = true;
    }
    return log->second.knownFrom;
}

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
    std::erase_if(log.committed, [after](const auto &change) { return change.first <= after; });
    log.knownFrom = std::max(log.knownFrom, after);
    return ids;
}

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
        Collection &collection = *m_collections.at(size_t(collectionIndex));
        const RecordReader validated(bytes); // refuses bytes that are not a record
        Q_UNUSED(validated);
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
            auto newKey = indexKey(collection, index, bytes);
            auto oldKey = replacing ? indexKey(collection, index, oldBytes) : std::nullopt;
            if (index.info.unique && newKey) {
                MDB_val ik = value(*newKey), holder;
                const int found = mdb_get(m_writeTxn, index.dbi, &ik, &holder);
                if (found == MDB_SUCCESS && checkedId(holder, m_writeBounds) != id)
                    throw StoreError(
                        QStringLiteral("Another %1 with the same %2 is already stored.")
                            .arg(name(collection.info.name), name(index.info.name)));
                if (found != MDB_NOTFOUND)
                    check(found, "read an index");
            }
            keys.emplace_back(std::move(oldKey), std::move(newKey));
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto &[oldKey, newKey] = keys[i];
            if (oldKey == newKey)
                continue;
            MDB_dbi dbi = collection.indexes[i].dbi;
            if (oldKey) {
                MDB_val ik = value(*oldKey), iv = key.val();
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
        m_doomed = true;
        throw;
    }
}

void Store::remove(int collectionIndex, qint64 id)
{
    requireWrite();
    try {
        Collection &collection = *m_collections.at(size_t(collectionIndex));
        Key key(id);
        MDB_val k = key.val(), old;
        const int got = mdb_get(m_writeTxn, collection.dbi, &k, &old);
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
        const LinkTables &tables = m_links.at(size_t(link.table));
        if (target)
            requireRecord(link.targetCollection, *target);
        if (!link.backward) {
            clearFrom(tables, owner);
            if (target)
                addPair(tables, owner, *target);
        } else {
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
        const LinkTables &tables = m_links.at(size_t(link.table));
        for (qint64 target : added)
            requireRecord(link.targetCollection, target);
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

StoreReader::StoreReader(const Store &store)
    : m_store(store)
{
    if (store.isWriting()) {
        m_txn = store.m_writeTxn;
        m_bounds = store.m_writeBounds;
        return;
    }
    m_lock = std::shared_lock(store.m_mapMutex);
    int rc = mdb_txn_begin(store.m_env, nullptr, MDB_RDONLY, &m_txn);
    bool moved = false;
    if (rc == MDB_MAP_RESIZED) {
        mdb_env_set_mapsize(store.m_env, 0);
        rc = mdb_txn_begin(store.m_env, nullptr, MDB_RDONLY, &m_txn);
        moved = true;
    }
    if (rc != MDB_SUCCESS)
        store.fail(rc, QStringLiteral("begin reading"));
    m_own = true;
    ++readersOnThread;
    try {
        if (moved)
            const_cast<Store &>(store).locateMap(m_txn);
        m_bounds = store.valueBounds(false);
    } catch (...) {
        mdb_txn_abort(m_txn);
        --readersOnThread;
        throw;
    }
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
    Key key(id);
    MDB_val k = key.val(), v;
    const int rc = mdb_get(m_txn, m_store.m_collections.at(size_t(collection))->dbi, &k, &v);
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

quint64 StoreReader::generation() const
{
    return quint64(mdb_txn_id(m_txn));
}

std::vector<qint64> StoreReader::linkTargets(const LinkHandle &link, qint64 owner) const
{
    const Store::LinkTables &tables = m_store.m_links.at(size_t(link.table));
    return m_store.pairs(m_txn, link.backward ? tables.backward : tables.forward, owner, m_bounds);
}

std::vector<qint64> StoreReader::indexRange(
    int collection, int index, qint64 lower, qint64 upper) const
{
    std::vector<qint64> result;
    if (lower > upper)
        return result;
    const MDB_dbi dbi = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index)).dbi;
    MDB_cursor *cursor;
    if (const int rc = mdb_cursor_open(m_txn, dbi, &cursor); rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("read an index"));
    Key from(lower), to(upper);
    MDB_val k = from.val(), v;
    int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
    try {
        while (rc == MDB_SUCCESS) {
            const QByteArrayView key = m_store.checked(k, m_bounds);
            if (key.size() != 8 || std::memcmp(key.data(), to.bytes, 8) > 0)
                break;
            result.push_back(m_store.checkedId(v, m_bounds));
            rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
        }
    } catch (...) {
        mdb_cursor_close(cursor);
        throw;
    }
    mdb_cursor_close(cursor);
    if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND)
        m_store.fail(rc, QStringLiteral("read an index"));
    return result;
}

std::vector<qint64> StoreReader::indexEquals(int collection, int index, QByteArrayView utf8) const
{
    const Store::Index &table = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index));
    const QByteArray text = table.info.caseSensitive ? utf8.toByteArray()
                                                     : decodeUtf8(utf8).toCaseFolded().toUtf8();
    QByteArray key;
    if (table.info.kind == IndexKind::Value) {
        key = text.left(400);
    } else {
        key.resize(8);
        encodeKey(fnv1a(text), key.data());
    }
    std::vector<qint64> result;
    if (table.info.unique) {
        MDB_val k = value(key), v;
        const int rc = mdb_get(m_txn, table.dbi, &k, &v);
        if (rc == MDB_SUCCESS)
            result.push_back(m_store.checkedId(v, m_bounds));
        else if (rc != MDB_NOTFOUND)
            m_store.fail(rc, QStringLiteral("read an index"));
        return result;
    }
    return m_store.idsUnderKey(m_txn, table.dbi, value(key), m_bounds, QStringLiteral("read an index"));
}

void StoreReader::indexDescending(
    int collection, int index, const std::function<bool(qint64)> &visit) const
{
    const Store::Index &table = m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index));
    MDB_cursor *cursor;
    if (const int rc = mdb_cursor_open(m_txn, table.dbi, &cursor); rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("read an index"));
    const auto idOf = [this](const MDB_val &v) { return m_store.checkedId(v, m_bounds); };
    MDB_val k, v;
    int rc = mdb_cursor_get(cursor, &k, &v, MDB_LAST);
    bool going = true;
    try {
    while (rc == MDB_SUCCESS && going) {
        if (table.info.unique) {
            going = visit(idOf(v));
            if (going)
                rc = mdb_cursor_get(cursor, &k, &v, MDB_PREV);
            continue;
        }
        // The ids of one value lie ascending among its duplicates. Set again on the
        // value, as LMDB's step to the last entry leaves no way to its next duplicate.
        MDB_val current = k;
        rc = mdb_cursor_get(cursor, &current, &v, MDB_SET_KEY);
        while (rc == MDB_SUCCESS && going) {
            going = visit(idOf(v));
            rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_DUP);
        }
        if (going && rc == MDB_NOTFOUND) // from this value's last duplicate to the value before
            rc = mdb_cursor_get(cursor, &k, &v, MDB_LAST_DUP);
        if (going && rc == MDB_SUCCESS)
            rc = mdb_cursor_get(cursor, &k, &v, MDB_PREV_NODUP);
    }
    } catch (...) {
        mdb_cursor_close(cursor);
        throw;
    }
    mdb_cursor_close(cursor);
    if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND)
        m_store.fail(rc, QStringLiteral("read an index"));
}

qint64 StoreReader::indexCount(int collection, int index) const
{
    MDB_stat stat;
    const int rc = mdb_stat(m_txn,
        m_store.m_collections.at(size_t(collection))->indexes.at(size_t(index)).dbi, &stat);
    if (rc != MDB_SUCCESS)
        m_store.fail(rc, QStringLiteral("count index entries"));
    return qint64(stat.ms_entries);
}

StoreCursor::StoreCursor(const StoreReader &reader, int collection)
    : m_reader(reader)
{
    const int rc = mdb_cursor_open(
        reader.m_txn, reader.m_store.m_collections.at(size_t(collection))->dbi, &m_cursor);
    if (rc != MDB_SUCCESS)
        reader.m_store.fail(rc, QStringLiteral("read a collection"));
}

StoreCursor::~StoreCursor()
{
    mdb_cursor_close(m_cursor);
}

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

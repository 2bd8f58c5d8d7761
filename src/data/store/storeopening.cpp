// Opening a store: its file, the layout of its tables, slot offsets and the
// building of missing indexes; finding and growing the memory map.
#include "store.h"

#include "lmdblayout.h"
#include "storeengine.h"
#include "storeerror.h"
#include "txnjournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kavorlent {

using namespace engine;

namespace {

// 2: the metadata lists every table of the file ("tables").
constexpr int storeFormat = 2;
constexpr size_t initialMapSize = 128 * mebibyte;

std::mutex openPathsMutex;
std::set<QString> openPaths;

// Files up to this size are checked whole before opening, within some tens of
// milliseconds; larger ones in part, and the rest after the first frame.
std::atomic<qint64> wholeCheckLimit { 64 * qint64(mebibyte) };

std::mutex beforeCheckMutex;
std::function<void()> beforeCheck;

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

// LMDB takes UTF-8 paths on Windows and the file system's own bytes elsewhere.
QByteArray nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

// The store file itself, wherever links lead to it: two copies of the program that reach
// one file by different paths (a linked file or folder) must meet at one open mark and one
// engine lock, both kept beside the file.
QString resolvedStoreFile(const QString &path)
{
    const QFileInfo file(path);
    QString resolved;
    if (file.exists()) {
        resolved = file.canonicalFilePath();
    } else if (file.isSymLink()) {
        // A link to nothing: the shop it led to is away (a disk not connected). A new empty
        // shop made at its end would hide that.
        throw StoreError(QStringLiteral("The shop cannot be opened: %1 is a link to %2, which "
                                        "does not exist. Connect the disk that holds the shop, "
                                        "or remove the link, then start again.")
                             .arg(path, file.symLinkTarget()));
    } else {
        // Not made yet: it is made in its folder, wherever that folder lies.
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        if (!folder.isEmpty())
            resolved = QDir(folder).filePath(file.fileName());
    }
    if (resolved.isEmpty())
        throw StoreError(QStringLiteral("The store file %1 could not be opened: its folder "
                                        "could not be found.")
                             .arg(path));
    return resolved;
}

// The lock on the store file itself. Two names of one file (a hard link) lead to two marks
// and two engine locks beside them, but to one file: its lock is taken on the file as it is
// open, not on a path. It is the open file's own (flock), so the system drops it when the
// process ends, however it ends, and closing the engine's or the check's descriptors of the
// same file leaves it held; the engine itself locks only its lock file. The file is made when
// it is not there yet, as the engine would make it. Gives the descriptor that holds the lock
// and 0, or -1 and the system's error (EWOULDBLOCK: another holds it).
std::pair<int, int> lockFileItself(const QString &path)
{
#ifdef Q_OS_WIN
    // Windows' locks would stop the engine's own reads and writes of the file.
    Q_UNUSED(path);
    return { -1, 0 };
#else
    const int descriptor = ::open(QFile::encodeName(path).constData(),
        O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (descriptor < 0)
        return { -1, errno };
    int locked;
    do
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return { descriptor, 0 };
    const int error = errno;
    ::close(descriptor);
    return { -1, error };
#endif
}

void unlockFileItself(int descriptor)
{
#ifndef Q_OS_WIN
    if (descriptor >= 0)
        ::close(descriptor);
#else
    Q_UNUSED(descriptor);
#endif
}

// Whether a small file made in the folder can be filled; a folder that refuses to make
// one at all is not a full disk.
bool roomForAFile(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".room-XXXXXX")));
    if (!probe.open())
        return true;
    const QByteArray bytes(4096, '\0');
    return probe.write(bytes) == bytes.size() && probe.flush();
}

} // namespace

// While opening: the tables that the file's layout lists, and whether that list changed.
struct Store::TableList {
    std::set<QByteArray> names;
    bool changed = false;
};

Store::Store(const QString &filePath, std::vector<CollectionInfo> collections,
    std::vector<QByteArray> readAtOpening)
    : m_path(QFileInfo(filePath).absoluteFilePath())
    , m_readAtOpening(std::move(readAtOpening))
    , m_progress(std::make_unique<CheckProgress>())
    , m_changes(std::make_unique<ChangeNotes>())
{
    // The store reads LMDB's pages itself (its structure check, finding the map): an LMDB
    // whose file layout it does not know could make it read them wrongly.
    if (!lmdblayout::engineIsKnown())
        throw StoreError(QStringLiteral("This copy of Kavorlent runs with a version of its storage "
                                        "engine (LMDB %1) that it was not made for, so it does not "
                                        "open the shop. Please install the program again.")
                             .arg(lmdblayout::engineVersion()));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 could not be created.").arg(folder));
    m_file = resolvedStoreFile(m_path);
    {
        std::lock_guard lock(openPathsMutex);
        if (!openPaths.insert(m_file).second)
            throw StoreError(QStringLiteral("The store %1 is already open.").arg(m_path),
                StoreError::Kind::AlreadyOpen);
    }
    try {
        const QFileInfo file(m_file);
        takeOpenMark();
        lockStoreFile();
        const bool created = !file.exists() || file.size() == 0;
        // LMDB trusts the pages it walks: a damaged one could bring the program down, or
        // take a write into a damaged shop. What the opening reads is checked before LMDB
        // sees the file; the rest before the opening's first write, or by checkAllPages().
        if (created)
            m_allChecked = true;
        else
            checkStructure(file.size() <= wholeCheckLimit.load());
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
                m_env, nativePath(m_file).constData(), MDB_NOSUBDIR | MDB_NOTLS, 0644);
        if (rc == MDB_INVALID || rc == MDB_CORRUPTED || rc == MDB_VERSION_MISMATCH)
            throw StoreError(QStringLiteral("The store file %1 is damaged or is not a Kavorlent "
                                            "store (%2).")
                                 .arg(m_path, lmdbMessage(rc)),
                StoreError::Kind::Damaged);
        if (rc != MDB_SUCCESS && outOfRoom(rc, m_file))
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
        // The tables the opening found sound are read without waiting for the rest.
        m_tableHandles.emplace("meta", m_meta);
        for (const auto &[table, handle] : m_tableHandles) {
            if (handle < CheckProgress::tableHandles && m_progress->soundNames.count(table))
                m_progress->sound[handle] = true;
        }
        // A new file had no page to find the map by until the opening wrote one.
        if (m_mapBase.load() == 0) {
            ReadTransaction reading;
            if (const int begun = reading.begin(m_env); begun != MDB_SUCCESS)
                fail(begun, QStringLiteral("begin reading"));
            locateMap(reading.get());
        }
    } catch (...) {
        if (m_env)
            mdb_env_close(m_env);
        unlockFileItself(m_fileLock);
        m_openMark.reset();
        std::lock_guard lock(openPathsMutex);
        openPaths.erase(m_file);
        throw;
    }
}

Store::~Store()
{
    {
        std::lock_guard lock(m_progress->mutex);
        m_stopChecking = true;
    }
    m_progress->changed.notify_all();
    if (m_progress->checker.joinable())
        m_progress->checker.join();
    if (m_writeTxn && isWriting()) {
        m_depth = 1;
        abortWrite();
    }
    mdb_env_close(m_env);
    unlockFileItself(m_fileLock);
    m_openMark.reset();
    std::lock_guard lock(openPathsMutex);
    openPaths.erase(m_file);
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

// One program at a time: two copies writing the same shop would each sell from its own
// stale view of prices and stock. The mark names the process holding it, so one left by a
// crashed copy is taken over; a copy that cannot make the mark does not open the shop.
void Store::takeOpenMark()
{
    const QString markPath = m_file + QStringLiteral("-open");
    const QFileInfo existing(markPath);
    if (existing.exists() && !existing.isFile())
        throw StoreError(QStringLiteral("The shop cannot be opened: %1 is not a file. Kavorlent "
                                        "keeps there the mark that the shop is open; move that "
                                        "folder away, then start again.")
                             .arg(markPath));
    m_openMark = std::make_unique<QLockFile>(markPath);
    m_openMark->setStaleLockTime(0);
    bool marked = m_openMark->tryLock(0);
    if (!marked && m_openMark->error() == QLockFile::LockFailedError) {
        qint64 holder = 0;
        QString host, program;
        const bool named = m_openMark->getLockInfo(&holder, &host, &program);
        // A mark that names nobody (cut short as it was written) holds nothing, and one that
        // names this very process was left by an earlier run that had the same process id
        // (a container started again): this process holds no mark of this shop.
        if (!named
            || (holder == QCoreApplication::applicationPid()
                && host == QSysInfo::machineHostName())) {
            m_openMark->removeStaleLockFile();
            marked = m_openMark->tryLock(0);
        }
    }
    if (marked)
        return;
    // Taking over a crashed copy's mark needs a small file beside it: on a full disk a
    // dead holder's mark looks held, and the shopkeeper must hear what truly stops the start.
    const bool full = m_openMark->error() == QLockFile::LockFailedError
        && !roomForAFile(QFileInfo(markPath).absolutePath());
    if (m_openMark->error() == QLockFile::LockFailedError && !full)
        throw alreadyOpen();
    if (m_openMark->error() != QLockFile::PermissionError && (full || outOfRoom(EIO, markPath)))
        throw StoreError(QStringLiteral("The disk is full: the shop %1 is not opened, as Kavorlent "
                                        "could not make the mark %2 that keeps a second window "
                                        "from writing the same shop. Free some space on the disk "
                                        "and start again.")
                             .arg(m_path, markPath),
            StoreError::Kind::Full);
    const QString reason = m_openMark->error() == QLockFile::PermissionError
        ? QStringLiteral("its folder may not be written to")
        : QStringLiteral("it could not be written");
    throw StoreError(QStringLiteral("The shop %1 is not opened: Kavorlent could not make the mark "
                                    "%2 that keeps a second window from writing the same shop "
                                    "(%3). Let the folder be written to, or make room on the "
                                    "disk, then start again.")
                         .arg(m_path, markPath, reason));
}

StoreError Store::alreadyOpen() const
{
    return StoreError(QStringLiteral("This shop is already open in another Kavorlent window (%1). "
                                     "Use that window, or close it and start again.")
                          .arg(m_path),
        StoreError::Kind::AlreadyOpen);
}

// After the mark, whose refusals (a read-only folder, a full disk) keep their own words: the
// mark cannot tell a second name of the same file, the file's own lock does.
void Store::lockStoreFile()
{
    const auto [descriptor, error] = lockFileItself(m_file);
    m_fileLock = descriptor;
    if (error == 0)
        return;
    if (error == EWOULDBLOCK || error == EAGAIN)
        throw alreadyOpen();
    if (outOfRoom(error, m_file))
        throw StoreError(diskFullMessage, StoreError::Kind::Full);
    throw StoreError(QStringLiteral("The store file %1 could not be opened: %2")
                         .arg(m_path, QString::fromLocal8Bit(std::strerror(error))));
}

void Store::setWholeCheckLimit(qint64 bytes)
{
    wholeCheckLimit = bytes;
}

void Store::checkStructure(bool everything)
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The store file %1 could not be opened: %2")
                             .arg(m_path, file.errorString()));
    const qint64 size = file.size();
    const uchar *bytes = file.map(0, size);
    // A file that does not even start as an LMDB file is no store of ours.
    if (bytes && (size < 4096 || !lmdblayout::isMetaPage(bytes))) {
        file.unmap(const_cast<uchar *>(bytes));
        throw StoreError(QStringLiteral("The store file %1 is damaged or is not a Kavorlent store "
                                        "(its first page).")
                             .arg(m_path),
            StoreError::Kind::Damaged);
    }
    if (!bytes)
        throw StoreError(QStringLiteral("The store file %1 could not be read: %2")
                             .arg(m_path, file.errorString()));
    lmdblayout::Reach reach;
    reach.everything = everything;
    reach.tables = m_readAtOpening;
    reach.tables.push_back("meta");
    reach.tableSound = [this](QByteArrayView table) { noteTableSound(table); };
    const auto problem
        = lmdblayout::checkFile(QByteArrayView(reinterpret_cast<const char *>(bytes), size), reach);
    file.unmap(const_cast<uchar *>(bytes));
    if (problem)
        damaged(*problem);
    if (everything)
        m_allChecked = true;
}

// The opening writes into a file (an upgrade of its format, a new table or index) only
// once every page of it is found sound; LMDB has written nothing of the change yet.
void Store::checkBeforeOpeningWrites()
{
    if (!m_allChecked)
        checkStructure(true);
}

std::optional<QString> Store::checkAllPages()
{
    // A write transaction's snapshot is named by no meta page until it commits.
    if (isWriting())
        throw StoreError(QStringLiteral("The pages of the store are not checked inside a write."));
    while (!m_allChecked) {
        std::optional<QString> problem;
        bool found = false;
        try {
            const StoreReader reader(*this);
            lmdblayout::Reach reach;
            reach.stop = &m_stopChecking;
            reach.tableSound = [this](QByteArrayView table) { noteTableSound(table); };
            problem = lmdblayout::checkSnapshot(reinterpret_cast<const char *>(reader.m_bounds.map),
                quint64(reader.m_bounds.used - reader.m_bounds.map),
                quint64(mdb_txn_id(reader.m_txn)), reach, &found);
        } catch (const StoreError &error) {
            const bool damage = error.kind() == StoreError::Kind::Damaged;
            endChecking(damage ? error.message() : uncheckedMessage(error.message()), damage);
            throw;
        }
        if (problem) {
            const QString message
                = QStringLiteral("The store file %1 is damaged (%2).").arg(m_path, *problem);
            noteDamage(message);
            endChecking(message, true);
            return message;
        }
        if (m_stopChecking)
            return damage();
        if (found)
            endChecking(std::nullopt, false);
        // Else a commit wrote over the meta page of the snapshot as it was read: the next
        // read takes the new one.
    }
    return damage();
}

void Store::noteTableSound(QByteArrayView table) const
{
    {
        std::lock_guard lock(m_progress->mutex);
        m_progress->soundNames.insert(table.toByteArray());
        const auto handle = m_tableHandles.find(table.toByteArray());
        if (handle != m_tableHandles.end() && handle->second < CheckProgress::tableHandles)
            m_progress->sound[handle->second] = true;
    }
    m_progress->changed.notify_all();
}

// The check ended: short of the whole file with the failure that stopped it, or with
// every page sound.
void Store::endChecking(const std::optional<QString> &failure, bool damage) const
{
    {
        std::lock_guard lock(m_progress->mutex);
        if (failure) {
            m_progress->ended = true;
            m_progress->damaged = m_progress->damaged || damage;
            m_progress->failure = *failure;
        } else {
            m_allChecked = true;
        }
    }
    m_progress->changed.notify_all();
}

void Store::setBeforeBackgroundCheck(std::function<void()> step)
{
    std::lock_guard lock(beforeCheckMutex);
    beforeCheck = std::move(step);
}

QString Store::uncheckedMessage(const QString &reason) const
{
    return QStringLiteral("The store file %1 could not be checked (%2). Nothing more is saved "
                          "in it until Kavorlent is started again.")
        .arg(m_path, reason);
}

void Store::startChecking() const
{
    std::lock_guard lock(m_progress->mutex);
    // A check that ended short of the whole file is not tried again: what it could not
    // check stays refused until the program starts again, as the window says.
    if (m_allChecked || m_progress->running || m_progress->ended || m_stopChecking
        || m_progress->damaged)
        return;
    if (m_progress->checker.joinable())
        m_progress->checker.join();
    m_progress->running = true;
    m_progress->checker = std::thread([this] {
        // Whatever stops the check (short of memory for its table of pages, a lock the
        // system refused) ends it with a message, never the program.
        std::optional<StoreError> failure;
        const auto unchecked = [this](const QString &reason) {
            const QString message = uncheckedMessage(reason);
            endChecking(message, false);
            return StoreError(message);
        };
        try {
            std::function<void()> step;
            {
                std::lock_guard lock(beforeCheckMutex);
                step = beforeCheck;
            }
            if (step)
                step();
            if (const auto found = const_cast<Store *>(this)->checkAllPages())
                failure.emplace(*found, StoreError::Kind::Damaged);
        } catch (const StoreError &error) {
            // checkAllPages() ended the check with it.
            failure = error.kind() == StoreError::Kind::Damaged
                ? error
                : StoreError(uncheckedMessage(error.message()));
        } catch (const std::bad_alloc &) {
            failure = unchecked(QStringLiteral("not enough memory"));
        } catch (const std::exception &error) {
            failure = unchecked(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            failure = unchecked(QStringLiteral("an unknown failure"));
        }
        std::function<void(const StoreError &)> tell;
        {
            std::lock_guard lock(m_progress->mutex);
            m_progress->running = false;
            tell = m_progress->onFailure;
        }
        if (failure && tell && !m_stopChecking)
            tell(*failure);
    });
}

void Store::checkAllPagesInBackground(std::function<void(const StoreError &)> onFailure)
{
    std::optional<StoreError> found;
    {
        std::lock_guard lock(m_progress->mutex);
        if (m_progress->ended)
            found.emplace(m_progress->failure,
                m_progress->damaged ? StoreError::Kind::Damaged : StoreError::Kind::Other);
        else
            m_progress->onFailure = onFailure;
    }
    if (found) {
        onFailure(*found);
        return;
    }
    startChecking();
}

void Store::waitForCheck(const std::function<bool()> &sound) const
{
    startChecking();
    std::unique_lock lock(m_progress->mutex);
    m_progress->changed.wait(
        lock, [&] { return m_allChecked || sound() || m_progress->ended || m_stopChecking; });
    if (m_allChecked || sound())
        return;
    if (m_progress->ended)
        throw StoreError(m_progress->failure,
            m_progress->damaged ? StoreError::Kind::Damaged : StoreError::Kind::Other);
    throw StoreError(QStringLiteral("The store %1 is being closed.").arg(m_path));
}

void Store::awaitChecked(MDB_dbi table) const
{
    const bool known = table < CheckProgress::tableHandles;
    if (m_allChecked || (known && m_progress->sound[table]))
        return;
    waitForCheck([this, table, known] { return known && m_progress->sound[table]; });
}

void Store::awaitAllChecked() const
{
    if (!m_allChecked)
        waitForCheck([] { return false; });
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
        TableList tables;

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
            checkBeforeOpeningWrites();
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
            const QJsonDocument list
                = QJsonDocument::fromJson(checked(tablesValue, bounds).toByteArray());
            if (!list.isArray())
                damaged(QStringLiteral("list of tables"));
            for (const QJsonValue &table : list.array()) {
                if (!table.isString() || table.toString().isEmpty())
                    damaged(QStringLiteral("list of tables"));
                tables.names.insert(table.toString().toUtf8());
            }
        } else if (listed == MDB_NOTFOUND) {
            // Earlier files kept no list: their tables are listed as they are found.
            if (got != MDB_NOTFOUND && format >= 2)
                damaged(QStringLiteral("list of tables"));
            tables.changed = true;
        } else {
            check(listed, "read its metadata");
        }

        for (size_t c = 0; c < m_collections.size(); ++c)
            loadCollectionMeta(txn, tables, *m_collections[c], bounds);
        refuseUnknownLayouts(txn, bounds);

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
                LinkTables linkTables { int(c), target, link.toMany, 0, 0 };
                const QByteArray suffix = QByteArray(collection.info.name.data(),
                                              qsizetype(collection.info.name.size()))
                    + '.' + QByteArray(link.name.data(), qsizetype(link.name.size()));
                const unsigned flags = MDB_DUPSORT | MDB_DUPFIXED;
                linkTables.forward = openTable(txn, tables, "link:" + suffix, flags);
                linkTables.backward = openTable(txn, tables, "backlink:" + suffix, flags);
                const int table = int(m_links.size());
                m_links.push_back(linkTables);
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
        if (tables.changed) {
            checkBeforeOpeningWrites();
            QJsonArray list;
            for (const QByteArray &table : tables.names)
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

MDB_dbi Store::openTable(
    MDB_txn *txn, TableList &tables, const QByteArray &table, unsigned flags, bool *created)
{
    MDB_dbi dbi = 0;
    int rc = mdb_dbi_open(txn, table.constData(), flags, &dbi);
    if (rc == MDB_NOTFOUND) {
        if (tables.names.count(table))
            damaged(QStringLiteral("its table %1 is missing").arg(QString::fromUtf8(table)));
        checkBeforeOpeningWrites();
        rc = mdb_dbi_open(txn, table.constData(), flags | MDB_CREATE, &dbi);
        if (created)
            *created = true;
    }
    check(rc, "open a table");
    if (tables.names.insert(table).second)
        tables.changed = true;
    m_tableHandles[table] = dbi;
    return dbi;
}

// Every read and write of a collection's records trusts its stored layout: one that this
// program did not write (a flipped byte in a name, a type or an offset) is damage, found
// before anything uses it or writes over it. The layouts it writes name only properties it
// knows, with their types, on slots that fill the static part end to end (a slot added later
// starts where the last one ended). Sets the offsets of the stored properties.
void Store::checkStoredLayout(
    Collection &collection, const QJsonArray &properties, int staticSize) const
{
    const CollectionInfo &info = collection.info;
    const QString collectionName = name(info.name);
    const auto refuse = [&](const QString &what) {
        damaged(QStringLiteral("the layout of %1 %2").arg(collectionName, what));
    };
    if (staticSize < 2 || staticSize > 0xffff)
        refuse(QStringLiteral("gives its records an impossible size"));
    std::vector<std::pair<int, int>> taken; // offset and width of each stored property
    for (const QJsonValue &entry : properties) {
        const QJsonObject object = entry.toObject();
        const QString stored = object.value(QLatin1String("name")).toString();
        size_t p = 0;
        while (p < info.properties.size() && name(info.properties[p].name) != stored)
            ++p;
        if (p == info.properties.size())
            refuse(QStringLiteral("names a property that this program does not know"));
        const PropertyType type = info.properties[p].type;
        if (collection.offsets[p] >= 0)
            refuse(QStringLiteral("lists %1 twice").arg(stored));
        if (object.value(QLatin1String("type")).toString() != QLatin1String(typeName(type)))
            refuse(QStringLiteral("keeps %1 as another type").arg(stored));
        const int offset = object.value(QLatin1String("offset")).toInt(-1);
        if (offset < 2 || offset + slotWidth(type) > staticSize)
            refuse(QStringLiteral("puts %1 outside its records").arg(stored));
        collection.offsets[p] = offset;
        taken.emplace_back(offset, slotWidth(type));
    }
    std::sort(taken.begin(), taken.end());
    int end = 2;
    for (const auto &[offset, width] : taken) {
        if (offset < end)
            refuse(QStringLiteral("gives two properties the same bytes"));
        if (offset > end)
            break;
        end = offset + width;
    }
    if (end != staticSize)
        refuse(QStringLiteral("leaves bytes of its records to no property"));
}

// The shop is opened with every collection of the program, and none was ever renamed or
// dropped: a layout under a name that no collection has (one byte of its key flipped) is
// damage, as a property of a name that none has is.
void Store::refuseUnknownLayouts(MDB_txn *txn, const detail::ValueBounds &bounds)
{
    const QByteArray prefix = "collection:";
    Cursor cursor;
    check(cursor.open(txn, m_meta), "read its metadata");
    MDB_val k = value(prefix), v;
    int step = cursor.get(&k, &v, MDB_SET_RANGE);
    for (; step == MDB_SUCCESS; step = cursor.get(&k, &v, MDB_NEXT)) {
        const QByteArrayView key = checked(k, bounds);
        if (!key.startsWith(prefix))
            return;
        const QByteArrayView stored = key.sliced(prefix.size());
        if (collectionIndex(std::string_view(stored.data(), size_t(stored.size()))) < 0)
            damaged(
                QStringLiteral("its metadata holds the layout of %1, a table that this "
                               "program does not know")
                    .arg(QString::fromUtf8(stored.first(std::min<qsizetype>(stored.size(), 80)))));
    }
    if (step != MDB_NOTFOUND)
        check(step, "read its metadata");
}

void Store::loadCollectionMeta(
    MDB_txn *txn, TableList &tables, Collection &collection, const detail::ValueBounds &bounds)
{
    const CollectionInfo &info = collection.info;
    const QString collectionName = name(info.name);
    collection.dbi = openTable(txn, tables, collectionName.toLatin1(), 0);

    // Slot offsets: those already persisted stay, new properties get slots at the end.
    const QByteArray metaKey = "collection:" + collectionName.toLatin1();
    MDB_val key = value(metaKey), stored;
    QJsonArray properties;
    int staticSize = 2;
    const int got = mdb_get(txn, m_meta, &key, &stored);
    if (got == MDB_SUCCESS) {
        const QJsonObject meta
            = QJsonDocument::fromJson(checked(stored, bounds).toByteArray()).object();
        if (meta.isEmpty())
            damaged(QStringLiteral("schema of %1").arg(collectionName));
        if (meta.value(QLatin1String("id")).toString() != QString::number(info.id))
            throw StoreError(QStringLiteral("The store file %1 holds another kind of %2; it does "
                                            "not fit this program.")
                                 .arg(m_path, collectionName));
        const QJsonValue list = meta.value(QLatin1String("properties"));
        if (!list.isArray())
            damaged(
                QStringLiteral("the layout of %1 has no list of properties").arg(collectionName));
        properties = list.toArray();
        staticSize = meta.value(QLatin1String("staticSize")).toInt(-1);
    } else if (got != MDB_NOTFOUND) {
        check(got, "read its metadata");
    }

    // A layout is made afresh only for a table without records: over stored records it
    // would be a guess at where their bytes lie, written into the file for good.
    MDB_stat stat;
    check(mdb_stat(txn, collection.dbi, &stat), "read a collection");
    if (stat.ms_entries > 0 && got != MDB_SUCCESS)
        damaged(QStringLiteral("the table %1 holds records but its layout is missing")
                    .arg(collectionName));
    if (stat.ms_entries > 0 && properties.isEmpty())
        damaged(QStringLiteral("the table %1 holds records but its layout lists no property")
                    .arg(collectionName));

    bool changed = got != MDB_SUCCESS;
    collection.offsets.assign(info.properties.size() + 1, -1);
    checkStoredLayout(collection, properties, staticSize);
    // A property the stored layout lacks (added by a later program) gets a slot at the end.
    for (size_t p = 0; p < info.properties.size(); ++p) {
        const PropertyInfo &property = info.properties[p];
        if (collection.offsets[p] >= 0)
            continue;
        collection.offsets[p] = staticSize;
        properties.append(QJsonObject { { QLatin1String("name"), name(property.name) },
            { QLatin1String("type"), QLatin1String(typeName(property.type)) },
            { QLatin1String("offset"), staticSize } });
        staticSize += slotWidth(property.type);
        changed = true;
    }
    if (staticSize > 0xffff)
        throw StoreError(
            QStringLiteral("The collection %1 has too many properties.").arg(collectionName));
    collection.offsets.back() = staticSize;
    if (changed) {
        checkBeforeOpeningWrites();
        const QJsonObject meta { { QLatin1String("name"), collectionName },
            { QLatin1String("id"), QString::number(info.id) },
            { QLatin1String("staticSize"), staticSize },
            { QLatin1String("properties"), properties } };
        const QByteArray text = QJsonDocument(meta).toJson(QJsonDocument::Compact);
        MDB_val v = value(text);
        check(mdb_put(txn, m_meta, &key, &v, 0), "write its metadata");
    }

    // Indexes: a missing index of a collection that already holds records is built.
    for (const IndexInfo &indexInfo : info.indexes) {
        Index index { indexInfo, 0, info.properties.at(size_t(indexInfo.propertyId)).type };
        const QByteArray indexName = "index:" + collectionName.toLatin1() + '.'
            + QByteArray(indexInfo.name.data(), qsizetype(indexInfo.name.size()));
        const unsigned flags = indexInfo.unique ? 0u : unsigned(MDB_DUPSORT | MDB_DUPFIXED);
        bool build = false;
        index.dbi = openTable(txn, tables, indexName, flags, &build);
        collection.indexes.push_back(index);
        if (build && stat.ms_entries > 0) {
            Cursor cursor;
            check(cursor.open(txn, collection.dbi), "build an index");
            MDB_val k, v;
            int step = cursor.get(&k, &v, MDB_FIRST);
            while (step == MDB_SUCCESS) {
                if (auto indexed = indexKey(collection, index, checked(v, bounds))) {
                    MDB_val ik = value(*indexed);
                    check(mdb_put(txn, index.dbi, &ik, &k, 0), "build an index");
                }
                step = cursor.get(&k, &v, MDB_NEXT);
            }
            if (step != MDB_NOTFOUND)
                check(step, "build an index");
        }
    }
}

// The engine does not say where it mapped the file. Every page starts with its own
// page number (the layout: lmdblayout.h), so any page found through the main table gives the map's
// start, and the two meta pages at that start (each with the engine's magic number) confirm it.
// Called with a transaction that has written nothing yet, after each remap.
void Store::locateMap(MDB_txn *txn)
{
    MDB_val k, v;
    int rc;
    {
        Cursor cursor;
        if (const int opened = cursor.open(txn, 1 /* the main table */); opened != MDB_SUCCESS)
            fail(opened, QStringLiteral("read its main table"));
        rc = cursor.get(&k, &v, MDB_FIRST);
    }
    if (rc == MDB_NOTFOUND)
        return; // a new file: nothing to find yet, and nothing to read either
    if (rc != MDB_SUCCESS)
        fail(rc, QStringLiteral("read its main table"));
    const quintptr page = quintptr(k.mv_data) & ~quintptr(m_pageSize - 1);
    const quint64 number = lmdblayout::pageNumber(reinterpret_cast<const void *>(page));
    MDB_envinfo info;
    if (const int got = mdb_env_info(m_env, &info); got != MDB_SUCCESS)
        fail(got, QStringLiteral("read its state"));
    if (number > info.me_last_pgno)
        damaged(QStringLiteral("a page of its main table"));
    const quintptr base = page - quintptr(number) * m_pageSize;
    for (quintptr meta : { base, base + m_pageSize }) {
        if (!lmdblayout::isMetaPage(reinterpret_cast<const void *>(meta)))
            damaged(QStringLiteral("a page of its main table"));
    }
    m_mapBase.store(base);
}

void Store::growIfNeeded()
{
    MDB_envinfo info;
    if (mdb_env_info(m_env, &info) != MDB_SUCCESS)
        return;
    const size_t used = (size_t(info.me_last_pgno) + 1) * m_pageSize;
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
    ReadTransaction reading;
    if (reading.begin(m_env) != MDB_SUCCESS)
        return;
    try {
        locateMap(reading.get());
    } catch (const StoreError &) {
    }
}

} // namespace kavorlent

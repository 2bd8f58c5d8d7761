// The store's errors, its key encodings and the keys of its indexes; opening,
// writes and reads live in storeopening.cpp, storewrites.cpp and storereads.cpp.
#include "store.h"

#include "recordcodec.h"
#include "storeengine.h"
#include "storeerror.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace kavorlent {

namespace engine {

thread_local int readersOnThread = 0;

bool isDamage(int rc)
{
    switch (rc) {
    case MDB_PAGE_NOTFOUND:
    case MDB_CORRUPTED:
    case MDB_CURSOR_FULL: // a tree deeper than any the engine writes
    case MDB_PAGE_FULL: // a page whose free space is not what its header says
    case MDB_INCOMPATIBLE: // a table whose record does not match its kind
    case MDB_INVALID:
    case MDB_VERSION_MISMATCH:
        return true;
    default:
        return false;
    }
}

// The engine's own error texts name its internals ("MDB_BAD_TXN: ..."): the shopkeeper
// reads these instead. System errors keep the system's words.
QString lmdbMessage(int rc)
{
    if (rc < MDB_KEYEXIST || rc > MDB_LAST_ERRCODE)
        return QString::fromLocal8Bit(mdb_strerror(rc));
    if (isDamage(rc))
        return QStringLiteral("its pages are not what the store wrote");
    switch (rc) {
    case MDB_MAP_FULL:
        return QStringLiteral("the store file is full");
    case MDB_TXN_FULL:
    case MDB_TLS_FULL:
        return QStringLiteral("the change is too large");
    case MDB_READERS_FULL:
        return QStringLiteral("too many reads are running at once");
    case MDB_DBS_FULL:
        return QStringLiteral("it holds more tables than it can open");
    case MDB_MAP_RESIZED:
        return QStringLiteral("another program grew the store file");
    case MDB_BAD_TXN:
        return QStringLiteral("an earlier step of this change failed");
    default:
        return QStringLiteral("internal error %1 of the storage engine").arg(rc);
    }
}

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
    return volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < nearlyFull;
}

namespace {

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

} // namespace

QByteArray textIndexKey(const IndexInfo &index, QByteArrayView utf8)
{
    const QByteArray text
        = index.caseSensitive ? utf8.toByteArray() : decodeUtf8(utf8).toCaseFolded().toUtf8();
    if (index.kind == IndexKind::Value)
        return text.left(400);
    QByteArray key(8, Qt::Uninitialized);
    encodeKey(fnv1a(text), key.data());
    return key;
}

} // namespace engine

using namespace engine;

namespace {

[[noreturn]] void fail(int rc, const QString &what, const QString &path)
{
    if (isDamage(rc))
        throw StoreError(
            QStringLiteral("The store file %1 is damaged (%2).").arg(path, lmdbMessage(rc)),
            StoreError::Kind::Damaged);
    if (rc == MDB_MAP_FULL)
        throw StoreError(QStringLiteral("The store file is full; nothing of this change was saved. "
                                        "Please try again."),
            StoreError::Kind::Full);
    if (outOfRoom(rc, path))
        throw StoreError(diskFullMessage, StoreError::Kind::Full);
    throw StoreError(QStringLiteral("The store could not %1: %2").arg(what, lmdbMessage(rc)));
}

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
    const QString message = QStringLiteral("The store file %1 is damaged (%2).").arg(m_path, what);
    noteDamage(message);
    throw StoreError(message, StoreError::Kind::Damaged);
}

void Store::noteDamage(const QString &message) const
{
    std::lock_guard lock(m_damageMutex);
    if (m_damage.isEmpty())
        m_damage = message;
    m_damaged = true;
}

std::optional<QString> Store::damage() const
{
    if (!m_damaged)
        return std::nullopt;
    std::lock_guard lock(m_damageMutex);
    return m_damage;
}

void Store::refuseWritesIfDamaged() const
{
    if (const auto found = damage())
        throw StoreError(*found
                + QStringLiteral(" Nothing more is written into it: close Kavorlent "
                                 "and put back a copy of the shop kept earlier."),
            StoreError::Kind::Damaged);
}

void Store::fail(int rc, const QString &what) const
{
    // After damage, a transaction that failed on it answers every later step with its
    // own error: the damage is what the shopkeeper needs to hear.
    if (rc == MDB_BAD_TXN && m_damaged)
        refuseWritesIfDamaged();
    try {
        kavorlent::fail(rc, what, m_path);
    } catch (const StoreError &error) {
        if (error.kind() == StoreError::Kind::Damaged)
            noteDamage(error.message());
        throw;
    }
}

void Store::check(int rc, const char *what)
{
    if (rc != MDB_SUCCESS) {
        if (rc == MDB_MAP_FULL)
            m_growNeeded = true;
        fail(rc, QString::fromLatin1(what));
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
        return textIndexKey(index.info, *text);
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
        return QByteArray(1, booleanByte(reader.boolean(slot)));
    }
    return std::nullopt;
}

} // namespace kavorlent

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

QString lmdbMessage(int rc)
{
    return QString::fromLocal8Bit(mdb_strerror(rc));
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
    throw StoreError(QStringLiteral("The store file %1 is damaged (%2).").arg(m_path, what),
        StoreError::Kind::Damaged);
}

void Store::fail(int rc, const QString &what) const
{
    kavorlent::fail(rc, what, m_path);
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

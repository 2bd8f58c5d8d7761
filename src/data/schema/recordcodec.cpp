/*
 * Turns field values into the bytes of one stored record and back. The writer puts fixed-width
 * values into their slots and appends texts behind them, leaving in each text's slot a 24-bit
 * offset to its length and UTF-8 bytes, with numbers stored low byte first. The reader takes the
 * static size once and checks slots and text entries against the record's bounds before reading
 * them.
 */
#include "recordcodec.h"

#include "money.h"
#include "storeerror.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>
#include <cstring>
#include <limits>

namespace kavorlent {

namespace {
constexpr qsizetype maxOffset = 0xffffff; // 24-bit offsets and lengths

[[noreturn]] void damaged(const char *what)
{
    throw StoreError(QStringLiteral("A stored record is damaged (%1).").arg(QLatin1String(what)),
        StoreError::Kind::Damaged);
}
} // namespace

// Texts start right behind the static part, which is at least 2 bytes long, so no entry sits at
// offset 0 and 0 can mean no text. A static size of 300 is stored as bytes 44 and 1.
RecordWriter::RecordWriter(char *buffer, qsizetype capacity, int staticSize)
    : m_data(buffer)
    , m_capacity(capacity)
    , m_position(staticSize)
{
    Q_ASSERT(capacity >= staticSize && staticSize >= 2 && staticSize <= 0xffff);
    std::memset(m_data, 0, size_t(staticSize));
    m_data[0] = char(staticSize & 0xff);
    m_data[1] = char((staticSize >> 8) & 0xff);
}

void RecordWriter::writeText(int slot, const QString &text)
{
    if (m_position > maxOffset)
        throw StoreError(
            QStringLiteral("This record is too large to be saved (its texts pass 16 MiB)."));
    // A UTF-16 unit needs at most 3 UTF-8 bytes, and a surrogate pair 4 for its two units.
    Q_ASSERT(m_position + 3 + 3 * text.size() <= m_capacity);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The length is known only after encoding, so its 3 bytes are skipped here and filled in
    // below. From position 10, "abc" lands at 13 to 15, the slot gets 10 and the position becomes
    // 16.
    char *start = m_data + m_position + 3;
    const char *end = encoder.appendToBuffer(start, text);
    const qsizetype length = end - start;
    if (length > maxOffset)
        throw StoreError(
            QStringLiteral("This record is too large to be saved (one text passes 16 MiB)."));
    put24(m_position, quint32(length));
    put24(slot, quint32(m_position));
    m_position += 3 + length;
}

void RecordWriter::writeReal(int slot, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    put64(slot, bits);
}

RecordReader::RecordReader(QByteArrayView bytes)
    : m_bytes(bytes)
    , m_staticSize(0)
{
    if (bytes.size() < 2)
        damaged("too short");
    m_staticSize = quint8(bytes[0]) | (quint8(bytes[1]) << 8);
    if (m_staticSize < 2 || m_staticSize > bytes.size())
        damaged("static size");
}

std::optional<QByteArrayView> RecordReader::textBytes(int slot) const
{
    if (!has(slot, 3))
        return std::nullopt;
    const quint32 offset = get24(slot);
    if (offset == 0)
        return std::nullopt;
    // Checked before the length is read: in a 16-byte record offset 13 passes and 14 does not.
    if (qsizetype(offset) + 3 > m_bytes.size())
        damaged("text offset");
    const quint32 length = get24(offset);
    if (qsizetype(offset) + 3 + length > m_bytes.size())
        damaged("text length");
    // A view into the record's own bytes, valid only while they are.
    return m_bytes.sliced(offset + 3, length);
}

std::optional<QString> RecordReader::text(int slot) const
{
    const auto bytes = textBytes(slot);
    if (!bytes)
        return std::nullopt;
    return decodeUtf8(*bytes);
}

std::optional<qint64> RecordReader::integer(int slot) const
{
    if (!has(slot, 8))
        return std::nullopt;
    const qint64 value = qint64(get64(slot));
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return value;
}

double RecordReader::real(int slot) const
{
    if (!has(slot, 8))
        return std::numeric_limits<double>::quiet_NaN();
    const quint64 bits = get64(slot);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double RecordReader::figure(int slot) const
{
    const double value = real(slot);
    // A missing slot and a stored NaN both read as NaN, so the slot is tested before NaN counts as
    // damage.
    if (!has(slot, 8))
        return value;
    if (std::isnan(value))
        damaged("a figure that is not a number");
    if (std::isinf(value))
        damaged("a figure beyond what any number holds");
    return value;
}

std::optional<double> RecordReader::optionalFigure(int slot) const
{
    const double value = real(slot);
    if (std::isnan(value))
        return std::nullopt;
    if (std::isinf(value))
        damaged("a figure beyond what any number holds");
    return value;
}

bool isAsciiOnly(QByteArrayView bytes)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        quint64 words[4];
        std::memcpy(words, data + i, sizeof words);
        // The mask picks the top bit of every byte, so one test covers all 32.
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull)
            return false;
    }
    quint8 seen = 0;
    for (; i < size; ++i)
        seen |= quint8(data[i]);
    return seen < 0x80;
}

QString decodeUtf8(QByteArrayView bytes)
{
    // Plain ASCII (codes, pictures' Base64, most names) is valid UTF-8 as it stands
    // and widens far quicker than the checking decoder reads it.
    if (!bytes.isEmpty() && isAsciiOnly(bytes))
        return QString::fromLatin1(bytes);
    // Stateless makes a sequence cut off at the end an error; the other flag keeps a leading byte
    // order mark as a character.
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        damaged("malformed UTF-8 text");
    return text;
}

} // namespace kavorlent

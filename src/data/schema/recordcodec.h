#pragma once

#include "datetime.h"

#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <optional>

namespace kavorlent {

// A boolean slot holds one byte: 1 false, 2 true, and 0 (a slot from before the
// property existed) no value.
inline constexpr char booleanByte(bool value)
{
    return value ? 2 : 1;
}

// Writes one record's bytes into a buffer sized by estimateSize: bytes 0-1 the
// static size, one slot per property, then the texts' dynamic entries.
class RecordWriter {
public:
    // buffer holds capacity bytes; the static part is cleared here.
    RecordWriter(char *buffer, qsizetype capacity, int staticSize);

    void writeText(int slot, const QString &text); // throws StoreError past 24-bit offsets
    void writeNoText(int slot) { put24(slot, 0); }
    void writeInteger(int slot, qint64 value) { put64(slot, quint64(value)); }
    void writeReal(int slot, double value);
    void writeBoolean(int slot, bool value) { m_data[slot] = booleanByte(value); }
    void writeDateTime(int slot, DateTime value)
    {
        put64(slot, quint64(value.microsecondsSinceEpoch()));
    }

    qsizetype size() const { return m_position; }
    QByteArrayView bytes() const { return QByteArrayView(m_data, m_position); }

private:
    void put24(qsizetype at, quint32 value)
    {
        m_data[at] = char(value & 0xff);
        m_data[at + 1] = char((value >> 8) & 0xff);
        m_data[at + 2] = char((value >> 16) & 0xff);
    }
    void put64(qsizetype at, quint64 value)
    {
        for (int i = 0; i < 8; ++i)
            m_data[at + i] = char((value >> (8 * i)) & 0xff);
    }

    char *m_data;
    qsizetype m_capacity;
    qsizetype m_position;
};

// Reads the properties of one stored record. A slot at or beyond the record's
// static size (written when the collection had fewer properties) reads as absent.
class RecordReader {
public:
    // Throws StoreError when the bytes are too short to be a record.
    explicit RecordReader(QByteArrayView bytes);

    int staticSize() const { return m_staticSize; }
    QByteArrayView bytes() const { return m_bytes; }

    // The UTF-8 bytes of a text, or none. Throws StoreError for an entry that
    // lies outside the record.
    std::optional<QByteArrayView> textBytes(int slot) const;
    // The decoded text, or none. Throws StoreError also for malformed UTF-8.
    std::optional<QString> text(int slot) const;
    std::optional<qint64> integer(int slot) const; // none also for the no-value marker
    double real(int slot) const; // NaN when absent
    // A real that is a figure of the shop: NaN for a slot the record does not have (written
    // before the property existed), else the stored number; throws StoreError (damaged) when
    // that is a NaN or an infinity, which no figure of the shop is. A huge price kept from
    // before prices had bounds passes: the sale refuses that one itself.
    double figure(int slot) const;
    // A figure that may be empty: none for a slot the record does not have and for a stored
    // NaN (the no-value content); throws StoreError (damaged) for an infinity.
    std::optional<double> optionalFigure(int slot) const;
    bool boolean(int slot) const { return booleanValue(slot).value_or(false); }
    // None when absent (or not a boolean byte), which equals neither value.
    std::optional<bool> booleanValue(int slot) const
    {
        if (!has(slot, 1))
            return std::nullopt;
        if (m_bytes[slot] == booleanByte(true))
            return true;
        if (m_bytes[slot] == booleanByte(false))
            return false;
        return std::nullopt;
    }
    std::optional<DateTime> dateTime(int slot) const
    {
        const auto value = integer(slot);
        return value ? std::optional(DateTime::fromMicrosecondsSinceEpoch(*value)) : std::nullopt;
    }

private:
    bool has(int slot, int width) const { return slot >= 2 && slot <= m_staticSize - width; }
    quint64 get64(int at) const
    {
        quint64 value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | quint8(m_bytes[at + i]);
        return value;
    }
    quint32 get24(qsizetype at) const
    {
        return quint8(m_bytes[at]) | (quint32(quint8(m_bytes[at + 1])) << 8)
            | (quint32(quint8(m_bytes[at + 2])) << 16);
    }

    QByteArrayView m_bytes;
    int m_staticSize;
};

// Decodes UTF-8, refusing malformed input (throws StoreError naming what).
QString decodeUtf8(QByteArrayView bytes);

// Whether every byte is below 0x80, checked 32 bytes at a time.
bool isAsciiOnly(QByteArrayView bytes);

inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

} // namespace kavorlent

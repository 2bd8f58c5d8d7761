// The dashboard's fast reads: single fields read straight from stored bytes at a
// slot, without decoding the whole record. Whatever the bytes and the slot, a read
// gives a value or a StoreError, never touches a byte outside the record or crashes.
#include "recordschema.h"
#include "storeerror.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>

using namespace kavorlent;

namespace {

template<class F> void readField(const RecordReader &reader, int slot)
{
    try {
        std::ignore = detail::FieldCodec<F>::read(reader, slot);
    } catch (const StoreError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Four bytes pick the slot (any int, the far ones included); the rest is the
    // record, in a buffer of exactly its size so that a read past its end is caught.
    if (size < 4)
        return 0;
    qint32 slot;
    std::memcpy(&slot, data, 4);
    const size_t length = size - 4;
    const std::unique_ptr<char[]> bytes(new char[length]);
    std::memcpy(bytes.get(), data + 4, length);
    try {
        const RecordReader reader(QByteArrayView(bytes.get(), qsizetype(length)));
        // Slots near the record's own, as offsets read from the layout would be.
        for (const int at : { int(slot), int(slot % 64), int(slot % 64) + 1 }) {
            readField<QString>(reader, at);
            readField<std::optional<QString>>(reader, at);
            readField<qint64>(reader, at);
            readField<std::optional<qint64>>(reader, at);
            readField<double>(reader, at);
            readField<std::optional<double>>(reader, at);
            readField<bool>(reader, at);
            readField<DateTime>(reader, at);
            readField<std::optional<DateTime>>(reader, at);
            std::ignore = reader.textBytes(at);
        }
    } catch (const StoreError &) {
    }
    return 0;
}

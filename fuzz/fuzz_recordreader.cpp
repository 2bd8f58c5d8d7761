// Stored record bytes of any collection, as a damaged store file could hand them
// over: reading them must give the record or a StoreError, never touch a byte
// outside them or crash.
#include "schemas.h"
#include "storeerror.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>

using namespace kavorlent;

namespace {

// Slot offsets as the store assigns them to a collection opened for the first time.
SlotOffsets firstOffsets(const CollectionInfo &info)
{
    SlotOffsets offsets;
    int next = 2;
    for (const PropertyInfo &property : info.properties) {
        offsets.push_back(next);
        next += slotWidth(property.type);
    }
    offsets.push_back(next);
    return offsets;
}

template<class R> void readAs(QByteArrayView bytes)
{
    const RecordSchema<R> &schema = schemaOf<R>();
    static const SlotOffsets offsets = firstOffsets(schema.collectionInfo());
    try {
        const RecordReader reader(bytes);
        R record = schema.readRecord(1, reader, offsets);
        for (size_t p = 0; p < schema.properties.size(); ++p)
            std::ignore = schema.readProperty(reader, int(p), offsets[p]);
    } catch (const StoreError &) {
    } catch (const FormatError &) {
    }
}

using Kinds = std::tuple<Product, BillingItemCollection, PurchaseCollection, CreditCollection,
    Supplier, ClientCollection, CategoryCollection, ProfitCollection, RecepieCollection,
    ZakatCollection, Worker, WorkerAttendance, CashierSession, StoreCollection>;

template<size_t... I> void readAsKind(size_t kind, QByteArrayView bytes, std::index_sequence<I...>)
{
    std::ignore
        = ((kind == I ? (readAs<std::tuple_element_t<I, Kinds>>(bytes), true) : false) || ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the collection; the rest is the record, in a buffer of
    // exactly its size so that a read past its end is caught.
    const size_t kind = data[0] % std::tuple_size_v<Kinds>;
    const size_t length = size - 1;
    const std::unique_ptr<char[]> bytes(new char[length]);
    std::memcpy(bytes.get(), data + 1, length);
    readAsKind(kind, QByteArrayView(bytes.get(), qsizetype(length)),
        std::make_index_sequence<std::tuple_size_v<Kinds>>());
    return 0;
}

#pragma once

#include "datetime.h"
#include "links.h"
#include "recordcodec.h"
#include "recordid.h"
#include "schemainfo.h"
#include "store/linkhandle.h"
#include "storeerror.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace kavorlent {

class Store;

// One property's value as the reading operations give it; monostate is no value.
using PropertyValue = std::variant<std::monostate, QString, qint64, double, bool, DateTime>;

namespace detail {

// How each field type is written and read, including its absent value.
template<class F> struct FieldCodec;

template<> struct FieldCodec<QString> {
    static constexpr PropertyType type = PropertyType::Text;
    static constexpr bool optional = false;
    static qsizetype textLength(const QString &v) { return v.size(); }
    static void write(RecordWriter &w, int slot, const QString &v) { w.writeText(slot, v); }
    static QString read(const RecordReader &r, int slot)
    {
        return r.text(slot).value_or(QString());
    }
};
template<> struct FieldCodec<std::optional<QString>> {
    static constexpr PropertyType type = PropertyType::Text;
    static constexpr bool optional = true;
    static qsizetype textLength(const std::optional<QString> &v) { return v ? v->size() : -1; }
    static void write(RecordWriter &w, int slot, const std::optional<QString> &v)
    {
        v ? w.writeText(slot, *v) : w.writeNoText(slot);
    }
    static std::optional<QString> read(const RecordReader &r, int slot) { return r.text(slot); }
};
template<> struct FieldCodec<qint64> {
    static constexpr PropertyType type = PropertyType::Integer;
    static constexpr bool optional = false;
    static void write(RecordWriter &w, int slot, qint64 v) { w.writeInteger(slot, v); }
    static qint64 read(const RecordReader &r, int slot)
    {
        return r.integer(slot).value_or(unassignedId);
    }
};
template<> struct FieldCodec<std::optional<qint64>> {
    static constexpr PropertyType type = PropertyType::Integer;
    static constexpr bool optional = true;
    static void write(RecordWriter &w, int slot, std::optional<qint64> v)
    {
        w.writeInteger(slot, v.value_or(unassignedId));
    }
    static std::optional<qint64> read(const RecordReader &r, int slot) { return r.integer(slot); }
};
template<> struct FieldCodec<double> {
    static constexpr PropertyType type = PropertyType::Real;
    static constexpr bool optional = false;
    static void write(RecordWriter &w, int slot, double v) { w.writeReal(slot, v); }
    static double read(const RecordReader &r, int slot) { return r.figure(slot); }
};
template<> struct FieldCodec<std::optional<double>> {
    static constexpr PropertyType type = PropertyType::Real;
    static constexpr bool optional = true;
    static void write(RecordWriter &w, int slot, std::optional<double> v);
    static std::optional<double> read(const RecordReader &r, int slot);
};
template<> struct FieldCodec<bool> {
    static constexpr PropertyType type = PropertyType::Boolean;
    static constexpr bool optional = false;
    static void write(RecordWriter &w, int slot, bool v) { w.writeBoolean(slot, v); }
    static bool read(const RecordReader &r, int slot) { return r.boolean(slot); }
};
template<> struct FieldCodec<DateTime> {
    static constexpr PropertyType type = PropertyType::DateTime;
    static constexpr bool optional = false;
    static void write(RecordWriter &w, int slot, DateTime v) { w.writeDateTime(slot, v); }
    static DateTime read(const RecordReader &r, int slot)
    {
        return r.dateTime(slot).value_or(DateTime());
    }
};
template<> struct FieldCodec<std::optional<DateTime>> {
    static constexpr PropertyType type = PropertyType::DateTime;
    static constexpr bool optional = true;
    static void write(RecordWriter &w, int slot, std::optional<DateTime> v)
    {
        w.writeInteger(slot, v ? v->microsecondsSinceEpoch() : unassignedId);
    }
    static std::optional<DateTime> read(const RecordReader &r, int slot)
    {
        return r.dateTime(slot);
    }
};

template<class T> PropertyValue toPropertyValue(const T &value)
{
    return PropertyValue(value);
}
template<class T> PropertyValue toPropertyValue(const std::optional<T> &value)
{
    return value ? PropertyValue(*value) : PropertyValue();
}

template<class M> struct MemberOf;
template<class R, class F> struct MemberOf<F R::*> {
    using Record = R;
    using Field = F;
};

} // namespace detail

// The per-property operations of one record kind, made from a pointer to its field.
template<class R> struct PropertyAccessor {
    PropertyInfo info;
    qsizetype (*textLength)(const R &); // UTF-16 length of a text with a value, else -1
    void (*write)(const R &, RecordWriter &, int slot);
    void (*read)(R &, const RecordReader &, int slot);
    PropertyValue (*value)(const RecordReader &, int slot);
};

template<auto Member>
PropertyAccessor<typename detail::MemberOf<decltype(Member)>::Record> property(
    std::string_view name)
{
    using R = typename detail::MemberOf<decltype(Member)>::Record;
    using F = typename detail::MemberOf<decltype(Member)>::Field;
    using Codec = detail::FieldCodec<F>;
    PropertyAccessor<R> accessor;
    accessor.info = { name, Codec::type, Codec::optional };
    if constexpr (Codec::type == PropertyType::Text)
        accessor.textLength = [](const R &r) { return Codec::textLength(r.*Member); };
    else
        accessor.textLength = [](const R &) { return qsizetype(-1); };
    accessor.write
        = [](const R &r, RecordWriter &w, int slot) { Codec::write(w, slot, r.*Member); };
    accessor.read
        = [](R &r, const RecordReader &reader, int slot) { r.*Member = Codec::read(reader, slot); };
    accessor.value = [](const RecordReader &reader, int slot) {
        return detail::toPropertyValue(Codec::read(reader, slot));
    };
    return accessor;
}

template<class R> struct LinkAccessor {
    LinkInfo info;
    detail::LinkBase &(*field)(R &);
};

template<auto Member>
LinkAccessor<typename detail::MemberOf<decltype(Member)>::Record> link(LinkInfo info)
{
    using R = typename detail::MemberOf<decltype(Member)>::Record;
    return { info, [](R &r) -> detail::LinkBase & { return r.*Member; } };
}

namespace detail {
// The handle of link number linkIndex of a collection of an opened store.
const LinkHandle &storeLinkHandle(const Store &store, int collection, int linkIndex);
[[noreturn]] void unknownProperty(int propertyId);
} // namespace detail

// The description of one collection for the store, with the operations that size,
// write and read a record of kind R.
template<class R> class RecordSchema {
public:
    std::string_view name;
    qint64 id = 0;
    std::string_view idName = "id";
    std::vector<PropertyAccessor<R>> properties; // by property id
    std::vector<IndexInfo> indexes;
    std::vector<LinkAccessor<R>> links;

    CollectionInfo collectionInfo() const
    {
        CollectionInfo info { name, id, {}, indexes, {} };
        for (const auto &p : properties)
            info.properties.push_back(p.info);
        for (const auto &l : links)
            info.links.push_back(l.info);
        return info;
    }

    // Static size plus 3 + 3 × UTF-16 length for every text with a value: never
    // smaller than the written record.
    qsizetype estimateSize(const R &record, const SlotOffsets &offsets) const
    {
        qsizetype size = offsets.back();
        for (const auto &p : properties) {
            if (const qsizetype length = p.textLength(record); length >= 0)
                size += 3 + 3 * length;
        }
        return size;
    }

    // Every property into its slot, in property-id order. Throws StoreError when
    // the texts pass the 24-bit offsets.
    void writeRecord(const R &record, RecordWriter &writer, const SlotOffsets &offsets) const
    {
        for (size_t i = 0; i < properties.size(); ++i)
            properties[i].write(record, writer, offsets[i]);
    }

    // A new record with the given id and every property read from its slot.
    // Throws StoreError for a damaged record or malformed UTF-8.
    R readRecord(qint64 recordId, const RecordReader &reader, const SlotOffsets &offsets) const
    {
        R record = makeForReading();
        record.id = recordId;
        for (size_t i = 0; i < properties.size(); ++i)
            properties[i].read(record, reader, offsets[i]);
        return record;
    }

    // One property as readRecord would set it. Throws StoreError with
    // "Unknown property with id N" for an id outside the schema.
    PropertyValue readProperty(const RecordReader &reader, int propertyId, int slotOffset) const
    {
        if (propertyId < 0 || propertyId >= int(properties.size()))
            detail::unknownProperty(propertyId);
        return properties[size_t(propertyId)].value(reader, slotOffset);
    }

    qint64 getRecordId(const R &record) const { return record.id; }

    std::vector<detail::LinkBase *> listLinks(R &record) const
    {
        std::vector<detail::LinkBase *> result;
        for (const auto &l : links)
            result.push_back(&l.field(record));
        return result;
    }

    // After the store saved or read the record: its id, and every link bound (byRead:
    // a binding that a failing write transaction does not take back).
    // Throws StoreError when a link is already bound to another collection.
    void attachRecord(
        Store &store, int collection, qint64 recordId, R &record, bool byRead = false) const
    {
        if (record.id.value() != recordId)
            record.id.assignByStore(recordId);
        for (size_t i = 0; i < links.size(); ++i)
            links[i].field(record).attach(
                store, detail::storeLinkHandle(store, collection, int(i)), recordId, byRead);
    }

private:
    static R makeForReading()
    {
        if constexpr (std::is_constructible_v<R, ReadFromStore>)
            return R(ReadFromStore());
        else
            return R();
    }
};

// The schema constant of each record kind.
template<class R> const RecordSchema<R> &schemaOf();

} // namespace kavorlent

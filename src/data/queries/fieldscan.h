#pragma once

#include "appdatabase.h"
#include "query.h"
#include "schema/recordcodec.h"
#include "schema/recordschema.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace kavorlent {

// One read transaction over the records of kind R that reads single properties
// straight from the store's memory: the dashboard's sums need a few numbers of
// each sale or product, never their texts or pictures. Everything read through it
// comes from one snapshot of the store. Throws StoreError as the store's reads.
template<class R> class FieldScan {
public:
    FieldScan()
        : m_collection(appDatabase().collection<R>())
        , m_reader(m_collection.store())
    {
    }

    const StoreReader &reader() const { return m_reader; }
    quint64 generation() const { return m_reader.generation(); }

    // The slot of a property, for read().
    int slot(std::string_view property) const
    {
        return m_collection.store().slotOffsets(
            m_collection.index())[size_t(detail::propertyIdOf<R>(property))];
    }

    // A property as the whole record's decoding would read it.
    template<class F> static F read(const RecordReader &record, int slot)
    {
        return detail::FieldCodec<F>::read(record, slot);
    }

    // visit(id, record reader) for every record, in ascending id.
    template<class Visit> void forEach(Visit &&visit) const
    {
        StoreCursor cursor(m_reader, m_collection.index());
        while (cursor.next())
            visit(cursor.id(), RecordReader(cursor.bytes()));
    }

    // As forEach, but a record whose own bytes are damaged (found so by the record reader or
    // by visit's reads of it) is passed over and counted in `unreadable`, as findReadable
    // passes it over. Throws StoreError when the table itself cannot be read.
    template<class Visit> void forEachReadable(Visit &&visit, int &unreadable) const
    {
        StoreCursor cursor(m_reader, m_collection.index());
        while (cursor.next()) {
            try {
                visit(cursor.id(), RecordReader(cursor.bytes()));
            } catch (const StoreError &error) {
                if (error.kind() != StoreError::Kind::Damaged)
                    throw;
                ++unreadable;
            }
        }
    }

    // Reads the place of every text of the record, without decoding them: throws StoreError
    // (damaged) when one lies outside the record, as the record's decoding would.
    void requireTextsInside(const RecordReader &record) const
    {
        const auto &properties = schemaOf<R>().properties;
        const SlotOffsets &offsets = m_collection.store().slotOffsets(m_collection.index());
        for (size_t i = 0; i < properties.size(); ++i) {
            if (properties[i].info.type == PropertyType::Text)
                std::ignore = record.textBytes(offsets[i]);
        }
    }

    // The owners whose link points to the target.
    std::vector<qint64> linkOwners(std::string_view link, qint64 target) const
    {
        const Store &store = m_collection.store();
        return m_reader.linkTargets(
            store.reversed(store.linkHandle(m_collection.index(), detail::linkIndexOf<R>(link))),
            target);
    }

private:
    const Collection<R> &m_collection;
    StoreReader m_reader;
};

} // namespace kavorlent

#pragma once

#include "appdatabase.h"
#include "query.h"
#include "schema/recordcodec.h"
#include "schema/recordschema.h"

#include <string_view>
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

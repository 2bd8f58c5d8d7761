#pragma once

#include "schema/recordschema.h"
#include "store.h"

#include <QList>

#include <memory>
#include <optional>

namespace kavorlent {

// The typed view of one collection of an open store: save, delete, get, count.
template<class R> class Collection {
public:
    Collection(Store &store, const RecordSchema<R> &schema)
        : m_store(&store)
        , m_schema(&schema)
        , m_index(store.collectionIndex(schema.name))
    {
        if (m_index < 0)
            throw StoreError(
                QStringLiteral("The collection %1 was not opened.")
                    .arg(QLatin1String(schema.name.data(), qsizetype(schema.name.size()))));
    }

    Store &store() const { return *m_store; }
    int index() const { return m_index; }
    const RecordSchema<R> &schema() const { return *m_schema; }

    // Inside a write transaction: stores the record (a new id when it has none),
    // writes the id back into it and binds its links; gives the id. Throws
    // StoreError outside a write transaction, for a record that breaks a unique
    // index or is too large, or when the engine fails; the transaction then aborts.
    qint64 put(R &record) const
    {
        m_store->requireWrite();
        try {
            const SlotOffsets &offsets = m_store->slotOffsets(m_index);
            const qsizetype capacity = m_schema->estimateSize(record, offsets);
            // The one buffer of this record; texts are encoded straight into it.
            const std::unique_ptr<char[]> buffer(new char[size_t(capacity)]);
            RecordWriter writer(buffer.get(), capacity, offsets.back());
            m_schema->writeRecord(record, writer, offsets);
            const qint64 id = m_store->put(m_index, record.id, writer.bytes());
            m_schema->attachRecord(*m_store, m_index, id, record);
            return id;
        } catch (...) {
            m_store->failWrite();
            throw;
        }
    }

    // put() for each record, in list order. Throws as put().
    template<class List> void putAll(List &records) const
    {
        for (R &record : records)
            put(record);
    }

    // Inside a write transaction: removes the record with this id, its index
    // entries and its links both ways; nothing when absent. Throws StoreError as put().
    void remove(qint64 id) const { m_store->remove(m_index, id); }

    // The record with this id, or none. Throws StoreError when it cannot be read.
    std::optional<R> get(qint64 id) const
    {
        const StoreReader reader(*m_store);
        const auto bytes = reader.get(m_index, id);
        if (!bytes)
            return std::nullopt;
        return decode(id, *bytes);
    }

    // As get(), but a record whose own bytes are damaged is counted in `unreadable` and
    // given as none. Throws StoreError when the table itself cannot be read.
    std::optional<R> getReadable(qint64 id, int &unreadable) const
    {
        const StoreReader reader(*m_store);
        const auto bytes = reader.get(m_index, id);
        if (!bytes)
            return std::nullopt;
        try {
            return decode(id, *bytes);
        } catch (const StoreError &error) {
            if (error.kind() != StoreError::Kind::Damaged)
                throw;
            ++unreadable;
            return std::nullopt;
        }
    }

    // Every record, in id order. Throws StoreError when one cannot be read.
    QList<R> getAll() const
    {
        QList<R> records;
        const StoreReader reader(*m_store);
        StoreCursor cursor(reader, m_index);
        while (cursor.next())
            records.append(decode(cursor.id(), cursor.bytes()));
        return records;
    }

    // Number of records, from the engine's own count. Throws StoreError.
    qint64 count() const { return StoreReader(*m_store).count(m_index); }

    // A record built from its stored bytes, bound to the store.
    R decode(qint64 id, QByteArrayView bytes) const
    {
        R record = m_schema->readRecord(id, RecordReader(bytes), m_store->slotOffsets(m_index));
        m_schema->attachRecord(*m_store, m_index, id, record, true);
        return record;
    }

private:
    Store *m_store;
    const RecordSchema<R> *m_schema;
    int m_index;
};

} // namespace kavorlent

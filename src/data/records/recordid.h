#pragma once

#include "store/txnjournal.h"

#include <QtGlobal>

#include <limits>

namespace kavorlent {

// The id of a record not saved yet: the smallest signed 64-bit integer.
inline constexpr qint64 unassignedId = std::numeric_limits<qint64>::min();

// Picks the constructor that the store uses for a record it reads.
struct ReadFromStore {
    explicit ReadFromStore() = default;
};

// The `id` field of a record: reads and writes as a qint64. When the store assigns
// an id inside a write transaction that is then aborted, the id goes back to what
// it was, so no record keeps an id that the store does not hold.
class RecordId final : public detail::TxnTracked {
public:
    RecordId() noexcept = default;
    RecordId(qint64 value) noexcept
        : m_value(value)
    {
    }
    RecordId &operator=(qint64 value) noexcept
    {
        m_value = value;
        return *this;
    }

    operator qint64() const noexcept { return m_value; }
    qint64 value() const noexcept { return m_value; }
    bool isAssigned() const noexcept { return m_value != unassignedId; }

    // Used by the store when it saves or reads the record.
    void assignByStore(qint64 value)
    {
        track();
        m_value = value;
    }

    void rollBack() noexcept override { m_value = m_saved; }
    void forget() noexcept override { }

private:
    void remember() const override { m_saved = m_value; }

    qint64 m_value = unassignedId;
    mutable qint64 m_saved = unassignedId;
};

} // namespace kavorlent

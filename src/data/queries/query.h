#pragma once

#include "appdatabase.h"
#include "datetime.h"
#include "schema/recordcodec.h"
#include "schema/schemainfo.h"
#include "storeerror.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kavorlent {

// A stored record seen without building it: single properties read straight
// from the store's memory.
struct RecordView {
    qint64 id;
    const RecordReader &reader;
};

// A list read that passes over the records whose own bytes are damaged: the others in the
// query's order, and how many could not be read.
template<class R> struct ReadableRecords {
    QList<R> records;
    int unreadable = 0;
};

namespace detail {

using Test = std::function<bool(const RecordView &)>;

// What an index of the condition's property can find: the records whose text is
// exactly text, or whose integer or date-time lies from lower to upper (included).
struct IndexProbe {
    int propertyId;
    bool exactText;
    QByteArray text;
    qint64 lower = 0;
    qint64 upper = 0;
};

// One condition of a query; bound to an open store when the query runs.
class Condition {
public:
    virtual ~Condition() = default;
    // Throws StoreError when the store cannot be read. With `unreadable` given, records of
    // another kind that the binding reads and finds damaged are counted there instead.
    virtual Test bind(const StoreReader &reader, int collection, int *unreadable) const = 0;
    // Set when an index of the property can narrow the records to test.
    virtual std::optional<IndexProbe> indexProbe() const { return std::nullopt; }
};

struct SortStep {
    int propertyId;
    PropertyType type;
    bool optional; // may be empty: a stored NaN of a real is then no value, not damage
};

struct IndexRange {
    int index;
    qint64 lower;
    qint64 upper;
};

struct Match {
    qint64 id;
    QByteArrayView bytes;
    // A record whose own bytes could not be read to test or sort it, when the run passes
    // damaged records over: it keeps a place in the results, for the caller to count.
    bool damaged = false;
};

// The steps of one query, whatever its record kind.
class QueryCore {
public:
    explicit QueryCore(std::string_view collection)
        : m_collection(collection)
    {
    }

    void addCondition(std::shared_ptr<const Condition> condition);
    void startAlternative();
    void addSort(SortStep step) { m_sorts.push_back(step); }
    void setLimit(qsizetype limit) { m_limit = limit; }
    void setIndexRange(IndexRange range) { m_index = range; }

    std::string_view collection() const { return m_collection; }
    // The matching records in the query's order, up to the limit. A record whose own bytes
    // are damaged throws StoreError, unless `unreadable` is given: then it is handed back
    // marked damaged in its place (last when it cannot be sorted), and the damaged records
    // of link conditions' targets are counted there.
    std::vector<Match> run(const StoreReader &reader, int *unreadable = nullptr) const;
    qint64 count(const StoreReader &reader) const;

private:
    bool hasConditions() const;
    // The ids an index gives for one of the conditions, ascending, when every
    // condition must hold and one of them has an index.
    std::optional<std::vector<qint64>> indexedIds(const StoreReader &reader, int collection) const;
    // The value index of the single sort property, or -1.
    int sortIndex(const StoreReader &reader, int collection) const;
    // Calls visit(id, bytes) for each record that passes the index condition, in
    // index order or ascending id, while visit returns true.
    template<class Visit>
    void candidates(const StoreReader &reader, int collection, Visit &&visit) const;
    std::vector<Match> runSortedByIndex(const StoreReader &reader, int collection, int index,
        const std::function<bool(const RecordView &)> &filter, bool passDamaged) const;
    std::function<bool(const RecordView &)> bindFilter(
        const StoreReader &reader, int collection, int *unreadable) const;

    std::string_view m_collection;
    // Alternatives (any may hold), each a list of conditions that must all hold.
    std::vector<std::vector<std::shared_ptr<const Condition>>> m_alternatives { {} };
    std::vector<SortStep> m_sorts;
    std::optional<qsizetype> m_limit;
    std::optional<IndexRange> m_index;
};

// Condition makers; property and link numbers are those of the record kind's schema.
std::shared_ptr<const Condition> textContains(
    int propertyId, const QString &text, Qt::CaseSensitivity caseSensitivity);
std::shared_ptr<const Condition> textEquals(int propertyId, const QString &text);
std::shared_ptr<const Condition> integerEquals(int propertyId, qint64 value);
std::shared_ptr<const Condition> idEquals(qint64 value);
// A real property that may not be empty, within tolerance of value.
std::shared_ptr<const Condition> realEquals(int propertyId, double value, double tolerance);
std::shared_ptr<const Condition> booleanEquals(int propertyId, bool value);
// lower <= value <= upper when both are given; one bound alone is exclusive.
std::shared_ptr<const Condition> dateBetween(int propertyId, DateTime lower, DateTime upper);
std::shared_ptr<const Condition> dateAfter(int propertyId, DateTime value);
std::shared_ptr<const Condition> dateBefore(int propertyId, DateTime value);
std::shared_ptr<const Condition> linkMatches(int linkIndex, const QueryCore &targets);

template<class R> int propertyIdOf(std::string_view name)
{
    const auto &properties = schemaOf<R>().properties;
    for (size_t i = 0; i < properties.size(); ++i) {
        if (properties[i].info.name == name)
            return int(i);
    }
    throw StoreError(QStringLiteral("Unknown property %1")
                         .arg(QLatin1String(name.data(), qsizetype(name.size()))));
}

template<class R> int linkIndexOf(std::string_view name)
{
    const auto &links = schemaOf<R>().links;
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].info.name == name)
            return int(i);
    }
    throw StoreError(
        QStringLiteral("Unknown link %1").arg(QLatin1String(name.data(), qsizetype(name.size()))));
}

} // namespace detail

// A query over the collection of record kind R, built step by step and ended by
// findAll, findFirst or count. Conditions must all hold; or_() starts an
// alternative, so a.or_().b holds when a or b holds (and binds tighter than or_).
// Without a sort the records come in ascending id (or index order). The store is
// appDatabase() unless one is given; it is looked up when the query runs.
template<class R, class Derived> class QueryBuilder {
public:
    QueryBuilder()
        : m_core(schemaOf<R>().name)
    {
    }
    explicit QueryBuilder(AppDatabase &database)
        : m_core(schemaOf<R>().name)
        , m_database(&database)
    {
    }

    Derived &or_()
    {
        m_core.startAlternative();
        return self();
    }
    // Only the first n results.
    Derived &limit(qsizetype n)
    {
        m_core.setLimit(n);
        return self();
    }

    // Each throws StoreError when the store cannot be read or a record is damaged.
    QList<R> findAll() const
    {
        const Collection<R> &collection = database().template collection<R>();
        const StoreReader reader(collection.store());
        const std::vector<detail::Match> matches = m_core.run(reader);
        QList<R> records;
        records.reserve(qsizetype(matches.size()));
        for (const detail::Match &match : matches)
            records.append(collection.decode(match.id, match.bytes));
        return records;
    }
    // As findAll, but a record whose own bytes are damaged (a text outside the record, a
    // malformed text) is passed over and counted instead of failing the whole read. It
    // keeps its place under the limit, so the pages of a list that grows by the limit
    // neither shift nor repeat. Throws StoreError when the store itself cannot be read.
    ReadableRecords<R> findReadable() const
    {
        const Collection<R> &collection = database().template collection<R>();
        const StoreReader reader(collection.store());
        ReadableRecords<R> found;
        const std::vector<detail::Match> matches = m_core.run(reader, &found.unreadable);
        found.records.reserve(qsizetype(matches.size()));
        for (const detail::Match &match : matches) {
            if (match.damaged) {
                ++found.unreadable;
                continue;
            }
            try {
                found.records.append(collection.decode(match.id, match.bytes));
            } catch (const StoreError &error) {
                if (error.kind() != StoreError::Kind::Damaged)
                    throw;
                ++found.unreadable;
            }
        }
        return found;
    }
    std::optional<R> findFirst() const
    {
        Derived first = static_cast<const Derived &>(*this);
        first.limit(1);
        QList<R> records = first.findAll();
        if (records.isEmpty())
            return std::nullopt;
        return std::move(records.first());
    }
    qint64 count() const
    {
        const Collection<R> &collection = database().template collection<R>();
        const StoreReader reader(collection.store());
        return m_core.count(reader);
    }

    const detail::QueryCore &core() const { return m_core; }

protected:
    Derived &self() { return static_cast<Derived &>(*this); }
    Derived &where(std::shared_ptr<const detail::Condition> condition)
    {
        m_core.addCondition(std::move(condition));
        return self();
    }
    Derived &sortDescending(std::string_view property)
    {
        const int id = detail::propertyIdOf<R>(property);
        const PropertyInfo &info = schemaOf<R>().properties[size_t(id)].info;
        m_core.addSort({ id, info.type, info.optional });
        return self();
    }
    Derived &indexRange(std::string_view index, qint64 lower, qint64 upper)
    {
        const auto &indexes = schemaOf<R>().indexes;
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i].name == index)
                m_core.setIndexRange({ int(i), lower, upper });
        }
        return self();
    }
    static int property(std::string_view name) { return detail::propertyIdOf<R>(name); }
    static int link(std::string_view name) { return detail::linkIndexOf<R>(name); }

private:
    AppDatabase &database() const { return m_database ? *m_database : appDatabase(); }

    detail::QueryCore m_core;
    AppDatabase *m_database = nullptr;
};

// A query without steps of its own over any record kind (find all, count, limit).
template<class R> class Query : public QueryBuilder<R, Query<R>> {
public:
    using QueryBuilder<R, Query<R>>::QueryBuilder;
};

} // namespace kavorlent

/*
 * Turns a query's recorded steps into an ordered list of matching records, or a count. A run first
 * binds each condition to the collection, which yields plain test functions, then walks candidate
 * records from an index or a full scan and keeps those for which one alternative's tests all hold.
 * Sorted results come from walking a value index downwards when the query's shape allows it, else
 * from sort keys read out of the records, with a heap when there is a limit. Index lookups may
 * only narrow the walk; the bound filter still decides. The results hold views of record bytes,
 * not copies, so the memory behind the reader must outlive them.
 */
#include "query.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace kavorlent::detail {

namespace {

// Tests whether a text property contains a given text. It offers no index probe, so on its own it
// does not narrow the records to visit.
class TextContains final : public Condition {
public:
    TextContains(int propertyId, const QString &text, Qt::CaseSensitivity cs)
        : m_property(propertyId)
        , m_text(text)
        , m_utf8(text.toUtf8())
        , m_caseSensitivity(cs)
    {
        // Without case, an all-ASCII needle is kept in lower case for the byte search. Any other
        // needle leaves m_asciiNeedle null, which sends the test to the decoded comparison.
        if (cs == Qt::CaseInsensitive && isAsciiOnly(m_utf8)) {
            m_asciiNeedle = m_utf8;
            // Iterating by non-const reference detaches the array from m_utf8, with which it
            // shares data until then, so the case-sensitive needle keeps its letters.
            for (char &c : m_asciiNeedle)
                c = asciiLower(c);
        }
    }

    // The returned test captures this, so the condition must outlive it; the query's list of
    // shared pointers keeps it alive during a run. The slot offset is looked up once here instead
    // of per record.
    Test bind(const StoreReader &reader, int collection, int *) const override
    {
        const int slot = reader.store().slotOffsets(collection)[size_t(m_property)];
        return [this, slot](const RecordView &record) {
            // No bytes means that the record has no such text, which does not match whatever the
            // needle is.
            const auto bytes = record.reader.textBytes(slot);
            if (!bytes)
                return false;
            if (m_caseSensitivity == Qt::CaseSensitive)
                return bytes->contains(m_utf8); // UTF-8 keeps substrings of characters intact
            // The haystack is checked per record, as the needle alone cannot tell: a search for
            // "k" in a text whose only match is KELVIN SIGN finds no k or K byte and would wrongly
            // fail, so such a text takes the slower path below.
            if (!m_asciiNeedle.isNull() && !foldsIntoAscii(*bytes))
                return asciiContains(*bytes);
            return QStringView(decodeUtf8(*bytes)).contains(m_text, Qt::CaseInsensitive);
        };
    }

private:
    // An ASCII needle matches UTF-8 text byte by byte, letter case folded, as bytes of
    // other characters are all 0x80 or more; unless the text holds one of the two
    // characters whose case folding is an ASCII letter: KELVIN SIGN (to k) and
    // LATIN SMALL LETTER LONG S (to s).
    static bool foldsIntoAscii(QByteArrayView text)
    {
        return holds(text, "\xC5\xBF") || holds(text, "\xE2\x84\xAA");
    }

    // Whether text holds the multibyte sequence, found by its lead byte.
    static bool holds(QByteArrayView text, std::string_view sequence)
    {
        // The sequence must not be empty, as its first byte is read without a test. An empty text
        // skips the loop and gives false.
        const char *at = text.data();
        const char *const end = text.data() + text.size();
        while (at < end) {
            at = static_cast<const char *>(std::memchr(at, sequence[0], size_t(end - at)));
            if (!at)
                return false;
            // The length is tested before the comparison so that a lead byte near the end of the
            // text does not cause a read beyond it.
            if (size_t(end - at) >= sequence.size()
                && std::memcmp(at, sequence.data(), sequence.size()) == 0)
                return true;
            // Another character can share the lead byte, so a failed comparison moves one byte on
            // and searches again.
            ++at;
        }
        return false;
    }

    // Finds the lowered needle in either letter case without decoding or copying. For needle "ab"
    // in "xABab" the possible starts are 0 to 3; the first a is at 3, the search for A then covers
    // 0 to 2 and hits 1, and the B after it lowers to b, so the result is true.
    bool asciiContains(QByteArrayView haystack) const
    {
        const qsizetype n = m_asciiNeedle.size();
        if (n == 0)
            return true;
        // Keeps the end computed below from falling before the start of the data.
        if (haystack.size() < n)
            return false;
        const char first = m_asciiNeedle[0];
        // For a first character that is not a letter both forms are equal, and the second search
        // below is skipped.
        const char firstUpper = first >= 'a' && first <= 'z' ? char(first - ('a' - 'A')) : first;
        const char *at = haystack.data();
        const char *const end = haystack.data() + haystack.size() - n + 1; // last start + 1
        while (at < end) {
            // The next place where the first letter stands in either case.
            const auto *lower = static_cast<const char *>(std::memchr(at, first, size_t(end - at)));
            // The search for the capital stops at the small letter already found, so a hit here is
            // the earlier of the two and no possible start is jumped over.
            const char *upper = first == firstUpper
                ? nullptr
                : static_cast<const char *>(
                    std::memchr(at, firstUpper, size_t((lower ? lower : end) - at)));
            const char *start = upper ? upper : lower;
            if (!start)
                return false;
            qsizetype i = 1;
            // Reading start[i] stays inside the text, because a start lies at least n bytes before
            // its end.
            while (i < n && asciiLower(start[i]) == m_asciiNeedle[i])
                ++i;
            if (i == n)
                return true;
            at = start + 1;
        }
        return false;
    }

    int m_property;
    QString m_text;
    QByteArray m_utf8;
    QByteArray m_asciiNeedle; // set when both letter cases of ASCII text are enough
    Qt::CaseSensitivity m_caseSensitivity;
};

// A condition that needs only the slot offset of its property.
template<class Predicate> class SlotCondition final : public Condition {
public:
    SlotCondition(int propertyId, Predicate predicate, std::optional<IndexProbe> probe)
        : m_property(propertyId)
        , m_predicate(std::move(predicate))
        , m_probe(std::move(probe))
    {
    }
    std::optional<IndexProbe> indexProbe() const override { return m_probe; }
    Test bind(const StoreReader &reader, int collection, int *) const override
    {
        // A negative property number stands for a condition that reads no property, as idEquals
        // uses; its predicate ignores the slot 0 passed here.
        const int slot
            = m_property < 0 ? 0 : reader.store().slotOffsets(collection)[size_t(m_property)];
        // The predicate is copied into the test, so unlike the text search this test does not
        // depend on the condition object.
        return [predicate = m_predicate, slot](
                   const RecordView &record) { return predicate(record, slot); };
    }

private:
    int m_property;
    Predicate m_predicate;
    std::optional<IndexProbe> m_probe;
};

// Deduces the predicate's type, which for a lambda cannot be written out. Without a probe the
// condition takes no part in choosing an index.
template<class Predicate>
std::shared_ptr<const Condition> slotCondition(
    int propertyId, Predicate predicate, std::optional<IndexProbe> probe = std::nullopt)
{
    return std::make_shared<SlotCondition<Predicate>>(
        propertyId, std::move(predicate), std::move(probe));
}

// Both bounds are included. The return type is an optional so that callers can choose between this
// and std::nullopt in one expression.
std::optional<IndexProbe> rangeProbe(int propertyId, qint64 lower, qint64 upper)
{
    return IndexProbe { propertyId, false, {}, lower, upper };
}

constexpr qint64 smallest = std::numeric_limits<qint64>::min();
constexpr qint64 largest = std::numeric_limits<qint64>::max();

// Holds for records linked to at least one record that the target query returns. The target query
// is kept by value and runs during binding, not once per tested record.
class LinkMatches final : public Condition {
public:
    LinkMatches(int linkIndex, QueryCore targets)
        : m_link(linkIndex)
        , m_targets(std::move(targets))
    {
    }
    // Collects the ids of all owners up front, so that testing a record is one set lookup. If
    // targets 5 and 9 are linked from records 1, 2 and 2, 3, the set is 1, 2, 3. The set is shared
    // because copying a std::function copies its captures.
    Test bind(const StoreReader &reader, int collection, int *unreadable) const override
    {
        const Store &store = reader.store();
        const LinkHandle &link = store.linkHandle(collection, m_link);
        const LinkHandle reverse = store.reversed(link);
        // The owners are found from the matching targets through the other end.
        auto owners = std::make_shared<std::unordered_set<qint64>>();
        for (const Match &target : m_targets.run(reader, unreadable)) {
            // Matches are marked damaged only in a run that was given a counter, so the pointer is
            // not null here.
            if (target.damaged) {
                // Whether it matches cannot be told; its owners are not found through it.
                ++*unreadable;
                continue;
            }
            for (qint64 owner : reader.linkTargets(reverse, target.id))
                owners->insert(owner);
        }
        return [owners](const RecordView &record) { return owners->count(record.id) > 0; };
    }

private:
    int m_link;
    QueryCore m_targets;
};

// Sort keys: integers and date-times as integers, reals as reals; absent last.
struct SortKey {
    bool present;
    qint64 integer;
    double real;
};

// Reads one sort value into the field that fits its type and leaves the other at 0, so
// compareDescending can compare both fields for any type. A value that cannot be read throws
// StoreError; the callers decide whether that ends the run.
SortKey sortKey(const RecordReader &reader, int slot, const SortStep &step)
{
    if (step.type == PropertyType::Real) {
        // Read as the record's decoding reads it, so a figure it refuses is damage here too.
        if (step.optional) {
            const std::optional<double> value = reader.optionalFigure(slot);
            return { value.has_value(), 0, value.value_or(0.0) };
        }
        const double value = reader.figure(slot); // NaN only for a slot it does not have
        return { !std::isnan(value), 0, value };
    }
    const PropertyType type = step.type;
    // True counts as 1 and false as 0, so true comes first in descending order.
    if (type == PropertyType::Boolean)
        return { true, reader.boolean(slot) ? 1 : 0, 0 };
    const auto value = reader.integer(slot);
    return { value.has_value(), value.value_or(0), 0 };
}

// What a filter says of one record.
enum class Verdict { Fails, Passes, Damaged };

// The filter's verdict on a record. Only the record's own bytes are read here, so a
// "damaged" StoreError is the record's, not the file's: with passDamaged the record is told
// damaged instead of failing the whole run.
Verdict judge(const std::function<bool(const RecordView &)> &filter, qint64 id,
    QByteArrayView bytes, bool passDamaged)
{
    // An empty function is what bindFilter gives for a query without conditions; calling it would
    // throw.
    if (!filter)
        return Verdict::Passes;
    if (!passDamaged)
        return filter(RecordView { id, RecordReader(bytes) }) ? Verdict::Passes : Verdict::Fails;
    try {
        return filter(RecordView { id, RecordReader(bytes) }) ? Verdict::Passes : Verdict::Fails;
    } catch (const StoreError &error) {
        // Other kinds of error concern more than this record and must still end the run.
        if (error.kind() != StoreError::Kind::Damaged)
            throw;
        return Verdict::Damaged;
    }
}

// Descending: larger first, absent last.
int compareDescending(const SortKey &a, const SortKey &b)
{
    if (a.present != b.present)
        return a.present ? -1 : 1;
    if (!a.present)
        return 0;
    if (a.integer != b.integer)
        return a.integer > b.integer ? -1 : 1;
    if (a.real != b.real)
        return a.real > b.real ? -1 : 1;
    return 0;
}

} // namespace

void QueryCore::addCondition(std::shared_ptr<const Condition> condition)
{
    m_alternatives.back().push_back(std::move(condition));
}

// Calling this twice in a row, or before the first condition, adds nothing. The list starts with
// one empty alternative, so back() has an element to return.
void QueryCore::startAlternative()
{
    if (!m_alternatives.back().empty())
        m_alternatives.emplace_back();
}

bool QueryCore::hasConditions() const
{
    return std::any_of(m_alternatives.begin(), m_alternatives.end(),
        [](const auto &conditions) { return !conditions.empty(); });
}

// Binding does real work, as a link condition runs its whole target query here; this is also where
// the unreadable counter is raised for damaged targets.
std::function<bool(const RecordView &)> QueryCore::bindFilter(
    const StoreReader &reader, int collection, int *unreadable) const
{
    if (!hasConditions())
        return {};
    std::vector<std::vector<Test>> alternatives;
    for (const auto &conditions : m_alternatives) {
        // An alternative left empty, as after a trailing or_(), must be dropped: all_of over no
        // tests is true, so it would let every record through.
        if (conditions.empty())
            continue;
        std::vector<Test> tests;
        for (const auto &condition : conditions)
            tests.push_back(condition->bind(reader, collection, unreadable));
        alternatives.push_back(std::move(tests));
    }
    return [alternatives = std::move(alternatives)](const RecordView &record) {
        return std::any_of(alternatives.begin(), alternatives.end(), [&](const auto &tests) {
            return std::all_of(
                tests.begin(), tests.end(), [&](const Test &test) { return test(record); });
        });
    };
}

// Picks the condition whose index gives the fewest ids. With probes giving 40 and 7 ids, the 7 are
// returned and the filter then tests the other conditions on them. No value means that no index
// helps, while an empty list means that no record can match.
std::optional<std::vector<qint64>> QueryCore::indexedIds(
    const StoreReader &reader, int collection) const
{
    // An index range set on the query takes precedence and is walked by candidates instead.
    if (m_index)
        return std::nullopt;
    const std::vector<std::shared_ptr<const Condition>> *all = nullptr;
    for (const auto &conditions : m_alternatives) {
        if (conditions.empty())
            continue;
        if (all)
            return std::nullopt; // alternatives: an index of one misses the others' records
        all = &conditions;
    }
    if (!all)
        return std::nullopt;
    const CollectionInfo &info = reader.store().collectionInfo(collection);
    std::optional<std::vector<qint64>> fewest;
    for (const auto &condition : *all) {
        const std::optional<IndexProbe> probe = condition->indexProbe();
        if (!probe)
            continue;
        for (size_t i = 0; i < info.indexes.size(); ++i) {
            const IndexInfo &index = info.indexes[i];
            if (index.propertyId != probe->propertyId)
                continue;
            const PropertyType type = info.properties.at(size_t(index.propertyId)).type;
            std::vector<qint64> ids;
            if (probe->exactText && type == PropertyType::Text) {
                // Every text index holds the record under a key its text gives; the
                // condition itself then weeds out other texts with the same key.
                ids = reader.indexEquals(collection, int(i), probe->text);
            } else if (!probe->exactText && index.kind == IndexKind::Value
                && (type == PropertyType::Integer || type == PropertyType::DateTime)) {
                ids = reader.indexRange(collection, int(i), probe->lower, probe->upper);
                // The range comes in order of value, but callers rely on ascending ids, both for
                // the result order without a sort and for the cursor's short steps.
                std::sort(ids.begin(), ids.end());
            } else {
                continue;
            }
            if (!fewest || ids.size() < fewest->size())
                fewest = std::move(ids);
            // One usable index per condition is enough; the search goes on with the next
            // condition.
            break;
        }
    }
    return fewest;
}

// An index replaces sorting only for a single integer or date-time sort with a limit and with no
// conditions or index range. Anything else gives -1, and run sorts the candidates itself.
int QueryCore::sortIndex(const StoreReader &reader, int collection) const
{
    if (m_sorts.size() != 1 || !m_limit || m_index || hasConditions())
        return -1;
    const SortStep &sort = m_sorts.front();
    if (sort.type != PropertyType::Integer && sort.type != PropertyType::DateTime)
        return -1;
    const CollectionInfo &info = reader.store().collectionInfo(collection);
    for (size_t i = 0; i < info.indexes.size(); ++i) {
        if (info.indexes[i].propertyId == sort.propertyId
            && info.indexes[i].kind == IndexKind::Value)
            return int(i);
    }
    return -1;
}

// Needs a limit and exactly one sort step, which sortIndex has checked. With 10 records, 8 of them
// in the index, and a limit of 9, the index gives the first 8 and the scan after it adds one
// without a value.
std::vector<Match> QueryCore::runSortedByIndex(const StoreReader &reader, int collection, int index,
    const std::function<bool(const RecordView &)> &filter, bool passDamaged) const
{
    std::vector<Match> matches;
    const qsizetype limit = *m_limit;
    // Returns whether more records are wanted. A damaged record takes a place under the limit like
    // any other.
    const auto keep = [&](qint64 id, QByteArrayView bytes, bool damaged = false) {
        const Verdict verdict = judge(filter, id, bytes, passDamaged);
        if (verdict != Verdict::Fails)
            matches.push_back({ id, bytes, damaged || verdict == Verdict::Damaged });
        return qsizetype(matches.size()) < limit;
    };
    StoreCursor records(reader, collection);
    // An id for which the cursor finds no record is passed over, and the walk goes on.
    reader.indexDescending(collection, index,
        [&](qint64 id) { return !records.seek(id) || keep(id, records.bytes()); });
    if (qsizetype(matches.size()) < limit
        && reader.indexCount(collection, index) < reader.count(collection)) {
        // Records without the sorted value come last, in ascending id.
        const SortStep &sort = m_sorts.front();
        const int slot = reader.store().slotOffsets(collection)[size_t(sort.propertyId)];
        StoreCursor cursor(reader, collection);
        while (cursor.next()) {
            bool damaged = false;
            try {
                // A record with a value was already reached through the index; adding it here
                // would list it twice.
                if (sortKey(RecordReader(cursor.bytes()), slot, sort).present)
                    continue;
            } catch (const StoreError &error) {
                if (!passDamaged || error.kind() != StoreError::Kind::Damaged)
                    throw;
                // Its value cannot be read: last, unless the index placed it already.
                const qint64 id = cursor.id();
                if (std::any_of(matches.begin(), matches.end(),
                        [id](const Match &match) { return match.id == id; }))
                    continue;
                damaged = true;
            }
            if (!keep(cursor.id(), cursor.bytes(), damaged))
                break;
        }
    }
    return matches;
}

// Gives the records to test from the narrowest source at hand: ids found through a condition, the
// query's own index range, or the whole collection. The visitor must still apply the filter, since
// an index answers at most one of the conditions.
template<class Visit>
void QueryCore::candidates(const StoreReader &reader, int collection, Visit &&visit) const
{
    if (const auto ids = indexedIds(reader, collection)) {
        // One cursor for all: ascending ids mostly lie on the page it stands on.
        StoreCursor cursor(reader, collection);
        for (qint64 id : *ids) {
            if (cursor.seek(id) && !visit(id, cursor.bytes()))
                return;
        }
        return;
    }
    if (m_index) {
        // These ids keep the index's order, which is the result order of an unsorted query, so
        // they must not be sorted here.
        for (qint64 id :
            reader.indexRange(collection, m_index->index, m_index->lower, m_index->upper)) {
            const auto bytes = reader.get(collection, id);
            if (bytes && !visit(id, *bytes))
                return;
        }
        return;
    }
    StoreCursor cursor(reader, collection);
    while (cursor.next()) {
        if (!visit(cursor.id(), cursor.bytes()))
            return;
    }
}

std::vector<Match> QueryCore::run(const StoreReader &reader, int *unreadable) const
{
    const int collection = reader.store().collectionIndex(m_collection);
    if (collection < 0)
        throw StoreError(QStringLiteral("The collection was not opened."));
    const bool passDamaged = unreadable != nullptr;
    const auto filter = bindFilter(reader, collection, unreadable);
    std::vector<Match> matches;
    // Must come before the paths below: they add a match before testing the limit, and the heap
    // would look at the front of an empty list. Link targets have been read and their damage
    // counted by now, even for a limit of 0.
    if (m_limit && *m_limit <= 0)
        return matches;

    if (m_sorts.empty()) {
        candidates(reader, collection, [&](qint64 id, QByteArrayView bytes) {
            const Verdict verdict = judge(filter, id, bytes, passDamaged);
            if (verdict != Verdict::Fails)
                matches.push_back({ id, bytes, verdict == Verdict::Damaged });
            return !m_limit || qsizetype(matches.size()) < *m_limit;
        });
        return matches;
    }

    if (const int index = sortIndex(reader, collection); index >= 0)
        return runSortedByIndex(reader, collection, index, filter, passDamaged);

    const SlotOffsets &offsets = reader.store().slotOffsets(collection);
    std::vector<int> sortSlots;
    for (const SortStep &step : m_sorts)
        sortSlots.push_back(offsets[size_t(step.propertyId)]);
    // Keeps the first key in place, as it settles most comparisons, and the others in one shared
    // list. With three sort steps the third candidate to pass the filter has keys = 4 and owns
    // furtherKeys[4] and [5]. A position stays valid when that list grows, where a pointer would
    // not.
    struct Candidate {
        Match match;
        SortKey first;
        size_t keys; // position of the further keys
    };
    std::vector<SortKey> furtherKeys;
    const size_t further = m_sorts.size() - 1;
    const auto before = [&](const Candidate &a, const Candidate &b) {
        if (const int c = compareDescending(a.first, b.first))
            return c < 0;
        for (size_t i = 0; i < further; ++i) {
            if (const int c = compareDescending(furtherKeys[a.keys + i], furtherKeys[b.keys + i]))
                return c < 0;
        }
        // The ascending id settles ties, so the order does not depend on the order of visits or on
        // std::sort being stable.
        return a.match.id < b.match.id;
    };
    // With a limit only the best few are kept, in a heap whose top is the worst.
    std::vector<Candidate> kept;
    candidates(reader, collection, [&](qint64 id, QByteArrayView bytes) {
        const Verdict verdict = judge(filter, id, bytes, passDamaged);
        if (verdict == Verdict::Fails)
            return true;
        Candidate candidate { { id, bytes, verdict == Verdict::Damaged }, {}, furtherKeys.size() };
        try {
            const RecordReader record(bytes);
            candidate.first = sortKey(record, sortSlots[0], m_sorts[0]);
            for (size_t i = 1; i < m_sorts.size(); ++i)
                furtherKeys.push_back(sortKey(record, sortSlots[i], m_sorts[i]));
        } catch (const StoreError &error) {
            if (!passDamaged || error.kind() != StoreError::Kind::Damaged)
                throw;
            // Without readable values it sorts last, as a record without them.
            candidate.match.damaged = true;
            candidate.first = SortKey { false, 0, 0 };
            // The failed read may have added some of the keys or none. Filling up to the full
            // number keeps the comparison in bounds and the next candidate's keys at their own
            // position.
            furtherKeys.resize(candidate.keys + further, SortKey { false, 0, 0 });
        }
        // With a limit of 2 and values 5, 9, 7 the heap is full at 7 and its front is 5; 7 comes
        // before 5 and replaces it, leaving 9 and 7. A candidate that does not come before the
        // front cannot be in the result.
        if (m_limit && qsizetype(kept.size()) == *m_limit) {
            if (!before(candidate, kept.front()))
                return true;
            // Moves the worst candidate to the back, where it is overwritten; push_heap below then
            // puts the new one in its place in the heap.
            std::pop_heap(kept.begin(), kept.end(), before);
            kept.back() = candidate;
        } else {
            kept.push_back(candidate);
        }
        if (m_limit)
            std::push_heap(kept.begin(), kept.end(), before);
        return true;
    });
    // sort_heap needs the heap built above and leaves the best first. Without a limit no heap was
    // built, so the plain sort is used.
    if (m_limit)
        std::sort_heap(kept.begin(), kept.end(), before);
    else
        std::sort(kept.begin(), kept.end(), before);
    matches.reserve(kept.size());
    for (const Candidate &candidate : kept)
        matches.push_back(candidate.match);
    return matches;
}

// Sort steps have no effect on the number and are ignored. No counter for damage is passed on, so
// a damaged record met by the filter throws.
qint64 QueryCore::count(const StoreReader &reader) const
{
    const int collection = reader.store().collectionIndex(m_collection);
    if (collection < 0)
        throw StoreError(QStringLiteral("The collection was not opened."));
    qint64 total = 0;
    // Without a condition or index range the store's own count is enough and no record is read.
    if (!hasConditions() && !m_index) {
        total = reader.count(collection);
    } else {
        const auto filter = bindFilter(reader, collection, nullptr);
        candidates(reader, collection, [&](qint64 id, QByteArrayView bytes) {
            if (!filter || filter(RecordView { id, RecordReader(bytes) }))
                ++total;
            return true;
        });
    }
    // The limit caps the finished total: 25 matches with a limit of 10 count as 10, and a negative
    // limit counts as 0.
    return m_limit ? std::min<qint64>(total, std::max<qint64>(0, *m_limit)) : total;
}

std::shared_ptr<const Condition> textContains(
    int propertyId, const QString &text, Qt::CaseSensitivity caseSensitivity)
{
    return std::make_shared<TextContains>(propertyId, text, caseSensitivity);
}

// The same UTF-8 bytes serve the test and the index probe. The test must stay exact, as an index
// may also return other texts that share the key.
std::shared_ptr<const Condition> textEquals(int propertyId, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return slotCondition(
        propertyId,
        [utf8](const RecordView &record, int slot) {
            const auto bytes = record.reader.textBytes(slot);
            return bytes && *bytes == QByteArrayView(utf8);
        },
        IndexProbe { propertyId, true, utf8 });
}

// A missing integer equals no value. The probe is a range whose two ends are the same.
std::shared_ptr<const Condition> integerEquals(int propertyId, qint64 value)
{
    return slotCondition(
        propertyId,
        [value](
            const RecordView &record, int slot) { return record.reader.integer(slot) == value; },
        rangeProbe(propertyId, value, value));
}

// Compares the id itself and reads no property. It has no probe, so the record is found by walking
// the candidates.
std::shared_ptr<const Condition> idEquals(qint64 value)
{
    return slotCondition(-1, [value](const RecordView &record, int) { return record.id == value; });
}

// The tolerance is included: value 2.0 with tolerance 0.5 accepts 1.5 to 2.5.
std::shared_ptr<const Condition> realEquals(int propertyId, double value, double tolerance)
{
    return slotCondition(propertyId, [value, tolerance](const RecordView &record, int slot) {
        // False for a slot the record does not have (NaN); a stored NaN is damage.
        return std::abs(record.reader.figure(slot) - value) <= tolerance;
    });
}

std::shared_ptr<const Condition> booleanEquals(int propertyId, bool value)
{
    return slotCondition(propertyId, [value](const RecordView &record, int slot) {
        return record.reader.booleanValue(slot) == value;
    });
}

// The test and the probe must describe the same interval; a narrower probe would lose records
// before the test sees them.
std::shared_ptr<const Condition> dateBetween(int propertyId, DateTime lower, DateTime upper)
{
    return slotCondition(
        propertyId,
        [lower, upper](const RecordView &record, int slot) {
            const auto value = record.reader.dateTime(slot);
            return value && lower <= *value && *value <= upper;
        },
        rangeProbe(propertyId, lower.microsecondsSinceEpoch(), upper.microsecondsSinceEpoch()));
}

std::shared_ptr<const Condition> dateAfter(int propertyId, DateTime bound)
{
    const qint64 after = bound.microsecondsSinceEpoch();
    return slotCondition(
        propertyId,
        [bound](const RecordView &record, int slot) {
            const auto value = record.reader.dateTime(slot);
            // The probe's bounds are included but this bound is not, so a bound of 1000
            // microseconds probes from 1001 upwards. At the largest value adding 1 would overflow,
            // so there is no probe and the test alone rejects the records.
            return value && *value > bound;
        },
        after == largest ? std::nullopt : rangeProbe(propertyId, after + 1, largest));
}

std::shared_ptr<const Condition> dateBefore(int propertyId, DateTime bound)
{
    const qint64 before = bound.microsecondsSinceEpoch();
    return slotCondition(
        propertyId,
        [bound](const RecordView &record, int slot) {
            const auto value = record.reader.dateTime(slot);
            // Mirrors dateAfter: a bound of 1000 probes up to 999, and the smallest value has no
            // probe because subtracting 1 would overflow.
            return value && *value < bound;
        },
        before == smallest ? std::nullopt : rangeProbe(propertyId, smallest, before - 1));
}

// Copies the target query, so steps added to the caller's query afterwards do not affect this
// condition.
std::shared_ptr<const Condition> linkMatches(int linkIndex, const QueryCore &targets)
{
    return std::make_shared<LinkMatches>(linkIndex, targets);
}

} // namespace kavorlent::detail

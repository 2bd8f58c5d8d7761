#include "productsearch.h"

#include "appdatabase.h"
#include "queries.h"
#include "recordcodec.h"
#include "storeerror.h"

#include <QStringView>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavorlent {

namespace {

// Ends each text of a product in the copy. No UTF-8 text holds this byte, so a
// match never runs from one text into the next.
constexpr char separator = '\xFF';

void appendAsciiFolded(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    out.append(bytes);
    for (char *c = out.data() + at, *end = out.data() + out.size(); c != end; ++c)
        *c = asciiLower(*c);
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

// Folds well-formed UTF-8 straight into out, character by character; false (out
// unchanged) for anything else, which then takes the decoder's way.
bool appendUtf8Folded(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    const auto *c = reinterpret_cast<const quint8 *>(bytes.data());
    const auto *const end = c + bytes.size();
    const auto continuation = [&](qsizetype i) { return c + i < end && (c[i] & 0xC0) == 0x80; };
    while (c < end) {
        char32_t code;
        int length;
        if (*c < 0x80) {
            code = *c;
            length = 1;
        } else if (*c >= 0xC2 && *c < 0xE0 && continuation(1)) {
            code = char32_t(*c & 0x1F) << 6 | (c[1] & 0x3F);
            length = 2;
        } else if (*c >= 0xE0 && *c < 0xF0 && continuation(1) && continuation(2)) {
            code = char32_t(*c & 0x0F) << 12 | char32_t(c[1] & 0x3F) << 6 | (c[2] & 0x3F);
            length = 3;
            if (code < 0x800 || (code >= 0xD800 && code < 0xE000))
                length = 0;
        } else if (*c >= 0xF0 && *c < 0xF5 && continuation(1) && continuation(2)
            && continuation(3)) {
            code = char32_t(*c & 0x07) << 18 | char32_t(c[1] & 0x3F) << 12
                | char32_t(c[2] & 0x3F) << 6 | (c[3] & 0x3F);
            length = 4;
            if (code < 0x10000 || code > 0x10FFFF)
                length = 0;
        } else {
            length = 0;
        }
        if (length == 0) {
            out.truncate(at);
            return false;
        }
        appendUtf8(out, QChar::toCaseFolded(code));
        c += length;
    }
    return true;
}

// The first place of needle in haystack, or nullptr. Tests 16
// places at once where the needle's first and last bytes both stand.
const char *findBytes(const char *haystack, size_t size, const QByteArray &needle)
{
    const size_t n = size_t(needle.size());
    size_t at = 0;
#if defined(__SSE2__)
    if (n >= 2) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i last = _mm_set1_epi8(needle[qsizetype(n - 1)]);
        for (; at + n - 1 + 16 <= size; at += 16) {
            const __m128i starts
                = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at));
            const __m128i ends
                = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at + n - 1));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
            while (mask != 0) {
                const size_t place = at + size_t(std::countr_zero(mask));
                if (std::memcmp(haystack + place + 1, needle.constData() + 1, n - 2) == 0)
                    return haystack + place;
                mask &= mask - 1;
            }
        }
    }
#endif
    const std::string_view rest(haystack + at, size - at);
    const size_t found = rest.find(std::string_view(needle.constData(), n));
    return found == std::string_view::npos ? nullptr : haystack + at + found;
}

// Folds as the case-insensitive comparison of QString does: one character at a time,
// a surrogate pair as one character.
QString foldedText(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            out[i] = QChar::highSurrogate(code);
            out[i + 1] = QChar::lowSurrogate(code);
            ++i;
        } else {
            out[i] = char16_t(QChar::toCaseFolded(char32_t(c.unicode())));
        }
    }
    return folded;
}

// The text as the copy holds it: each character case-folded, in UTF-8.
QByteArray fold(QStringView text)
{
    return foldedText(text).toUtf8();
}

// A search text the copy answers exactly: not empty, and no character outside the
// first plane (QString's search compares those differently in long texts).
bool copyAnswers(QStringView text)
{
    return !text.isEmpty()
        && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

} // namespace

struct ProductSearchIndex::Copy {
    // One product: its texts from `start`, `length` bytes with their separators.
    // A removed product's entry keeps its id and place with length 0; its bytes
    // are all separators.
    struct Entry {
        qint64 id;
        double priceBought;
        quint32 start;
        quint32 length;
    };

    std::mutex mutex;
    bool made = false;
    quint64 generation = 0;
    int collection = -1;
    int textSlots[3] = {}; // name, code, description
    int priceSlot = 0;
    QByteArray texts;
    std::vector<Entry> entries; // in the order of their texts
    size_t sortedById = 0; // entries before this one are in ascending id
    qsizetype unused = 0; // bytes of removed entries
    // The products whose texts could not be read, with why: whether they match cannot be
    // told.
    std::map<qint64, QString> damaged;

    void append(qint64 id, QByteArrayView record)
    {
        const qsizetype start = texts.size();
        double price = 0;
        try {
            const RecordReader reader(record);
            for (const int slot : textSlots) {
                if (const auto bytes = reader.textBytes(slot)) {
                    if (isAsciiOnly(*bytes))
                        appendAsciiFolded(texts, *bytes);
                    else if (!appendUtf8Folded(texts, *bytes))
                        texts.append(foldedText(decodeUtf8(*bytes)).toUtf8());
                }
                texts.append(separator);
            }
            price = reader.figure(priceSlot);
        } catch (const StoreError &error) {
            if (error.kind() != StoreError::Kind::Damaged)
                throw;
            // Only this product's bytes are damaged: the others are still searched.
            texts.truncate(start);
            damaged.emplace(id, error.message());
            return;
        }
        if (texts.size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw StoreError(QStringLiteral("The product texts are too large to search."));
        entries.push_back({ id, price, quint32(start), quint32(texts.size() - start) });
    }

    // The entry that holds the product now, or nullptr.
    Entry *entryOf(qint64 id)
    {
        const auto sortedEnd = entries.begin() + qsizetype(sortedById);
        const auto found = std::lower_bound(entries.begin(), sortedEnd, id,
            [](const Entry &entry, qint64 value) { return entry.id < value; });
        if (found != sortedEnd && found->id == id && found->length != 0)
            return &*found;
        for (auto later = sortedEnd; later != entries.end(); ++later) {
            if (later->id == id && later->length != 0)
                return &*later;
        }
        return nullptr;
    }

    void removeEntry(Entry &entry)
    {
        std::memset(texts.data() + entry.start, separator, entry.length);
        unused += entry.length;
        entry.length = 0;
    }

    void make(const StoreReader &reader)
    {
        texts.clear();
        entries.clear();
        damaged.clear();
        unused = 0;
        const qint64 count = reader.count(collection);
        entries.reserve(size_t(count));
        StoreCursor cursor(reader, collection);
        while (cursor.next())
            append(cursor.id(), cursor.bytes());
        texts.squeeze();
        entries.shrink_to_fit();
        sortedById = entries.size();
        generation = reader.generation();
        made = true;
    }

    // Takes in the products changed since the copy was made; false when too many
    // changed for that to be quicker than making it again.
    bool update(const StoreReader &reader, std::vector<qint64> ids)
    {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        if (ids.size() > entries.size() / 8 + 64)
            return false;
        // Room for a few more, not the doubling that appending would take.
        const qsizetype room = qsizetype(ids.size()) * 1024;
        if (texts.capacity() - texts.size() < room)
            texts.reserve(texts.size() + texts.size() / 32 + room);
        if (entries.capacity() < entries.size() + ids.size())
            entries.reserve(entries.size() + entries.size() / 32 + ids.size() + 64);
        for (qint64 id : ids) {
            if (Entry *old = entryOf(id))
                removeEntry(*old);
            damaged.erase(id);
            if (const auto record = reader.get(collection, id))
                append(id, *record);
        }
        if (unused > texts.size() / 4)
            compact();
        generation = reader.generation();
        return true;
    }

    // Drops the removed entries and puts the others back in id order.
    void compact()
    {
        std::vector<Entry> kept;
        kept.reserve(entries.size());
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
            [](const Entry &entry) { return entry.length != 0; });
        std::sort(
            kept.begin(), kept.end(), [](const Entry &a, const Entry &b) { return a.id < b.id; });
        QByteArray packed;
        packed.reserve(texts.size() - unused);
        for (Entry &entry : kept) {
            const quint32 start = quint32(packed.size());
            packed.append(texts.constData() + entry.start, entry.length);
            entry.start = start;
        }
        texts = std::move(packed);
        entries = std::move(kept);
        sortedById = entries.size();
        unused = 0;
    }

    std::vector<qint64> find(const QByteArray &needle, std::optional<double> price) const
    {
        std::vector<qint64> ids;
        const char *const base = texts.constData();
        const size_t size = size_t(texts.size());
        size_t at = 0;
        size_t last = 0; // the entry of the last hit; later hits lie at or after it
        while (at < size) {
            const char *hit = findBytes(base + at, size - at, needle);
            if (!hit)
                break;
            const quint32 offset = quint32(hit - base);
            // The entry whose texts hold the hit, sought by doubling steps from the
            // last one, as hits of a frequent word lie close together.
            size_t below = last;
            size_t step = 1;
            size_t above = last + 1;
            while (above < entries.size() && entries[above].start <= offset) {
                below = above;
                step *= 2;
                above = below + step;
            }
            const auto entry
                = std::upper_bound(entries.begin() + qsizetype(below),
                      entries.begin() + qsizetype(std::min(above, entries.size())), offset,
                      [](quint32 value, const Entry &e) { return value < e.start; })
                - 1;
            last = size_t(entry - entries.begin());
            if (entry->length != 0)
                ids.push_back(entry->id);
            // The rest of this product's texts can add nothing.
            at = std::max(size_t(entry->start) + entry->length, size_t(offset) + 1);
        }
        if (price) {
            for (const Entry &entry : entries) {
                if (entry.length != 0
                    && std::abs(entry.priceBought - *price) <= ProductQuery::priceTolerance)
                    ids.push_back(entry.id);
            }
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }
};

ProductSearchIndex::ProductSearchIndex(AppDatabase &database)
    : m_database(database)
    , m_copy(std::make_unique<Copy>())
{
}

ProductSearchIndex::~ProductSearchIndex()
{
    if (m_background.valid())
        m_background.wait();
}

void ProductSearchIndex::prepareInBackground()
{
    if (m_background.valid()
        && m_background.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_background = std::async(std::launch::async, [this] {
        try {
            prepare();
        } catch (const std::exception &) {
            // The next search makes the copy again and reports what fails.
        }
    });
}

qsizetype ProductSearchIndex::memoryUsed() const
{
    std::lock_guard lock(m_copy->mutex);
    return m_copy->texts.capacity() + qsizetype(m_copy->entries.capacity() * sizeof(Copy::Entry));
}

std::vector<qint64> ProductSearchIndex::findWithQuery(
    const StoreReader &reader, const QString &text, int *unreadable) const
{
    std::vector<qint64> ids;
    for (const detail::Match &match :
        ProductQuery(m_database).checkoutSearch(text).core().run(reader, unreadable)) {
        if (match.damaged)
            ++*unreadable;
        else
            ids.push_back(match.id);
    }
    return ids;
}

void ProductSearchIndex::prepare()
{
    Store &store = m_database.store();
    if (store.isWriting())
        return; // its writes are not committed yet
    Copy &copy = *m_copy;
    std::lock_guard lock(copy.mutex);
    if (copy.collection < 0) {
        copy.collection = store.collectionIndex(schemaOf<Product>().name);
        const SlotOffsets &offsets = store.slotOffsets(copy.collection);
        const char *texts[] = { "name", "barCode", "description" };
        for (int i = 0; i < 3; ++i)
            copy.textSlots[i] = offsets[size_t(detail::propertyIdOf<Product>(texts[i]))];
        copy.priceSlot = offsets[size_t(detail::propertyIdOf<Product>("priceBought"))];
    }
    if (copy.made) {
        const StoreReader reader(store);
        if (reader.generation() == copy.generation)
            return;
        if (auto changed
            = store.changesBetween(copy.collection, copy.generation, reader.generation())) {
            try {
                if (copy.update(reader, std::move(*changed)))
                    return;
            } catch (...) {
                copy.made = false; // half brought up to date: made again next time
                throw;
            }
        }
    }
    // Noting starts before the read, so no write between the two is missed.
    store.noteChanges(copy.collection);
    const StoreReader reader(store);
    copy.made = false;
    copy.make(reader);
}

std::vector<qint64> ProductSearchIndex::find(const QString &text, int *unreadable)
{
    Store &store = m_database.store();
    if (!copyAnswers(text) || store.isWriting()) {
        const StoreReader reader(store);
        return findWithQuery(reader, text, unreadable);
    }
    prepare();
    const QByteArray needle = fold(text);
    std::lock_guard lock(m_copy->mutex);
    const Copy &copy = *m_copy;
    if (!copy.damaged.empty()) {
        if (!unreadable)
            throw StoreError(copy.damaged.begin()->second, StoreError::Kind::Damaged);
        *unreadable += int(copy.damaged.size());
    }
    return copy.find(needle, ProductQuery::checkoutPrice(text));
}

} // namespace kavorlent

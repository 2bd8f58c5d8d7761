#include "productranking.h"

#include "fieldscan.h"
#include "productrepository.h"
#include "profithistory.h"
#include "records.h"
#include "storeerror.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kavorlent {

namespace {

struct HistoryEntry {
    qint64 date; // UTC microseconds
    double profit;
};

// Local date-times to UTC as DateTime::fromLocal gives them, one conversion per local
// hour: when the hours before and after start exactly one hour away, the clock does
// not change within the hour, and a time lies as far from the hour's start as its
// minutes and seconds say. Hours next to a change of the clock (skipped or repeated
// local times) are converted time by time.
class LocalTimes {
public:
    qint64 toUtc(QDate date, int hour, int minute, int second, int microsecond)
    {
        if (const std::optional<qint64> start = evenHourStart(date, hour))
            return *start + (minute * 60 + second) * microsecondsPerSecond + microsecond;
        return DateTime::fromLocal(date, QTime(hour, minute, second), microsecond)
            .microsecondsSinceEpoch();
    }

private:
    std::optional<qint64> evenHourStart(QDate date, int hour)
    {
        const qint64 key = date.toJulianDay() * 24 + hour;
        if (const auto found = m_hours.find(key); found != m_hours.end())
            return found->second;
        // The local hour h of the day (-1 and 24 reach into the days around it).
        const auto startOf = [](QDate day, int h) {
            if (h < 0) {
                day = day.addDays(-1);
                h += 24;
            } else if (h > 23) {
                day = day.addDays(1);
                h -= 24;
            }
            return DateTime::fromLocal(day, QTime(h, 0)).microsecondsSinceEpoch();
        };
        const qint64 start = startOf(date, hour);
        const bool even = startOf(date, hour - 1) == start - microsecondsPerHour
            && startOf(date, hour + 1) == start + microsecondsPerHour;
        const std::optional<qint64> result = even ? std::optional(start) : std::nullopt;
        m_hours.emplace(key, result);
        return result;
    }

    std::unordered_map<qint64, std::optional<qint64>> m_hours;
};

// Reads a history in the exact form profitHistoryText writes, with the results of
// parseProfitHistory, without building JSON documents; none for any other form (the
// general reader then decides).
class HistoryReader {
public:
    explicit HistoryReader(LocalTimes &times)
        : m_times(times)
    {
    }

    std::optional<std::vector<HistoryEntry>> read(QByteArrayView text)
    {
        m_at = text.data();
        m_end = text.data() + text.size();
        std::vector<HistoryEntry> entries;
        if (!take('['))
            return std::nullopt;
        if (take(']'))
            return m_at == m_end ? std::optional(std::move(entries)) : std::nullopt;
        do {
            HistoryEntry entry {};
            if (!take("{\"date\":\"") || !date(entry.date) || !take(",\"profit\":")
                || !number(entry.profit) || !take('}'))
                return std::nullopt;
            entries.push_back(entry);
        } while (take(','));
        if (!take(']') || m_at != m_end)
            return std::nullopt;
        return entries;
    }

private:
    bool take(char c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool take(std::string_view word)
    {
        if (m_end - m_at < qsizetype(word.size()) || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    bool digits(int count, int &value)
    {
        if (m_end - m_at < count)
            return false;
        value = 0;
        for (int i = 0; i < count; ++i, ++m_at) {
            if (*m_at < '0' || *m_at > '9')
                return false;
            value = value * 10 + (*m_at - '0');
        }
        return true;
    }
    // yyyy-MM-dd HH:mm:ss.fff[fff], as DateTime::fromLocalText accepts it.
    bool date(qint64 &utc)
    {
        int year, month, day, hour, minute, second, fraction;
        if (!digits(4, year) || !take('-') || !digits(2, month) || !take('-') || !digits(2, day)
            || !(take(' ') || take('T')) || !digits(2, hour) || !take(':') || !digits(2, minute)
            || !take(':') || !digits(2, second) || !take('.') || !digits(3, fraction))
            return false;
        if (int more; m_at != m_end && *m_at != '"') {
            if (!digits(3, more))
                return false;
            fraction = fraction * 1000 + more;
        } else {
            fraction *= 1000;
        }
        if (!take('"'))
            return false;
        const QDate calendarDay(year, month, day);
        if (!calendarDay.isValid() || !QTime::isValid(hour, minute, second, 0))
            return false;
        utc = m_times.toUtc(calendarDay, hour, minute, second, fraction);
        return true;
    }
    // A JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, finite.
    bool number(double &value)
    {
        const char *first = m_at;
        take('-');
        const auto run = [&] {
            const char *from = m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            return m_at - from;
        };
        const char *whole = m_at;
        const qsizetype wholeDigits = run();
        if (wholeDigits == 0 || (wholeDigits > 1 && *whole == '0'))
            return false;
        if (take('.') && run() == 0)
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (run() == 0)
                return false;
        }
        const auto [end, error] = std::from_chars(first, m_at, value);
        return error == std::errc() && end == m_at && std::isfinite(value);
    }

    LocalTimes &m_times;
    const char *m_at = nullptr;
    const char *m_end = nullptr;
};

// The parsed profit histories of every product that has one, as of one store
// generation. Parsing a whole large shop's histories takes long; the ranking of
// another range, or the same one later, reuses them until the next write.
struct HistoryCache {
    const Store *store = nullptr;
    QString storeFile;
    quint64 generation = 0;
    std::unordered_map<qint64, std::vector<HistoryEntry>> histories;
    QString damage; // the error of an unreadable history, "" when all are readable
};

std::mutex historyMutex;

// The histories of the store as `scan` sees it, parsed now or taken from the cache.
std::shared_ptr<const HistoryCache> histories(const FieldScan<Product> &scan)
{
    static std::shared_ptr<const HistoryCache> kept;
    {
        const std::lock_guard lock(historyMutex);
        const Store &store = scan.reader().store();
        if (kept && kept->store == &store && kept->storeFile == store.filePath()
            && kept->generation == scan.generation())
            return kept;
    }
    auto parsed = std::make_shared<HistoryCache>();
    parsed->store = &scan.reader().store();
    parsed->storeFile = parsed->store->filePath();
    parsed->generation = scan.generation();
    const int slot = scan.slot("profitHistory");
    LocalTimes times;
    HistoryReader reader(times);
    scan.forEach([&](qint64 id, const RecordReader &record) {
        if (!parsed->damage.isEmpty())
            return;
        const std::optional<QByteArrayView> bytes = record.textBytes(slot);
        if (!bytes)
            return;
        if (auto entries = reader.read(*bytes)) {
            parsed->histories.emplace(id, std::move(*entries));
            return;
        }
        try {
            const std::optional<QString> text
                = FieldScan<Product>::read<std::optional<QString>>(record, slot);
            std::vector<HistoryEntry> entries;
            for (const ProfitHistoryEntry &entry : parseProfitHistory(text))
                entries.push_back({ entry.date.microsecondsSinceEpoch(), entry.profit });
            parsed->histories.emplace(id, std::move(entries));
        } catch (const FormatError &error) {
            parsed->damage = error.message();
        }
    });
    const std::lock_guard lock(historyMutex);
    kept = parsed;
    return kept;
}

// The ids of the products in a category of one of these names, or none when no name
// is chosen (every product passes).
std::optional<std::unordered_set<qint64>> productsOfCategories(const QStringList &names)
{
    if (names.isEmpty())
        return std::nullopt;
    std::vector<qint64> categories;
    {
        const FieldScan<CategoryCollection> scan;
        const int slot = scan.slot("name");
        scan.forEach([&](qint64 id, const RecordReader &record) {
            if (names.contains(FieldScan<CategoryCollection>::read<QString>(record, slot)))
                categories.push_back(id);
        });
    }
    std::unordered_set<qint64> products;
    const FieldScan<Product> scan;
    for (qint64 category : categories) {
        for (qint64 product : scan.linkOwners("category", category))
            products.insert(product);
    }
    return products;
}

} // namespace

std::vector<qint64> topSellingProductIds(
    const std::optional<QString> &range, const QStringList &categoryNames, DateTime now)
{
    // Where the range starts, in UTC microseconds; unused for all time.
    const qint64 from
        = range ? ProductRepository::topSellingRangeStart(*range, now).microsecondsSinceEpoch() : 0;
    const auto chosen = productsOfCategories(categoryNames);
    const auto passes = [&](qint64 id) { return !chosen || chosen->count(id) > 0; };

    const FieldScan<Product> scan;
    struct Ranked {
        double key;
        qint64 id;
    };
    std::vector<Ranked> ranked;
    if (!range) {
        // All time: by the product's total profit, in store order among equals.
        const int slot = scan.slot("profit");
        scan.forEach([&](qint64 id, const RecordReader &record) {
            ranked.push_back({ FieldScan<Product>::read<double>(record, slot), id });
        });
    } else {
        const auto cache = histories(scan);
        if (!cache->damage.isEmpty())
            throw FormatError(cache->damage);
        const qint64 to = now.microsecondsSinceEpoch();
        // By the profit of each product's first entry inside the range.
        scan.forEach([&](qint64 id, const RecordReader &) {
            const auto found = cache->histories.find(id);
            if (found == cache->histories.end())
                return;
            for (const HistoryEntry &entry : found->second) {
                if (entry.date > from && entry.date < to) {
                    ranked.push_back({ entry.profit, id });
                    break;
                }
            }
        });
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const Ranked &a, const Ranked &b) { return a.key > b.key; });
    std::vector<qint64> ids;
    ids.reserve(ranked.size());
    for (const Ranked &entry : ranked) {
        if (passes(entry.id))
            ids.push_back(entry.id);
    }
    return ids;
}

void prepareProfitHistories()
{
    histories(FieldScan<Product>());
}

std::vector<qint64> productIdsByQuantity()
{
    const FieldScan<Product> scan;
    const int quantitySlot = scan.slot("quantity");
    const int updatedSlot = scan.slot("updatedAt");
    struct Row {
        qint64 quantity;
        std::optional<qint64> updatedAt;
        qint64 id;
    };
    std::vector<Row> rows;
    scan.forEach([&](qint64 id, const RecordReader &record) {
        rows.push_back({ FieldScan<Product>::read<qint64>(record, quantitySlot),
            record.integer(updatedSlot), id });
    });
    // Fewest first; among equals the most recently updated first, then by id.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.quantity != b.quantity)
            return a.quantity < b.quantity;
        if (a.updatedAt.has_value() != b.updatedAt.has_value())
            return a.updatedAt.has_value();
        if (a.updatedAt != b.updatedAt)
            return *a.updatedAt > *b.updatedAt;
        return a.id < b.id;
    });
    std::vector<qint64> ids;
    ids.reserve(rows.size());
    for (const Row &row : rows)
        ids.push_back(row.id);
    return ids;
}

} // namespace kavorlent

#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace kavorlent {

// An instant with microsecond precision, held as UTC microseconds since the Unix
// epoch (QDateTime stops at milliseconds). Local time appears only at display.
class DateTime {
public:
    // The epoch, 1970-01-01 00:00:00 UTC.
    constexpr DateTime() = default;

    static constexpr DateTime fromMicrosecondsSinceEpoch(qint64 microseconds)
    {
        DateTime result;
        result.m_microseconds = microseconds;
        return result;
    }
    static constexpr DateTime fromMSecsSinceEpoch(qint64 milliseconds)
    {
        return fromMicrosecondsSinceEpoch(milliseconds * 1000);
    }
    // Keeps the instant of a QDateTime (any time spec), to the millisecond.
    static DateTime fromQDateTime(const QDateTime &dateTime);
    // A local calendar date and time plus microseconds within the second.
    static DateTime fromLocal(QDate date, QTime time, int microsecondOfSecond = 0);

    constexpr qint64 microsecondsSinceEpoch() const { return m_microseconds; }
    // Milliseconds since the epoch, rounded down (also before 1970).
    constexpr qint64 toMSecsSinceEpoch() const
    {
        return m_microseconds >= 0 ? m_microseconds / 1000 : -((-m_microseconds + 999) / 1000);
    }
    // The microseconds beyond the millisecond, 0 to 999.
    constexpr int microsecondOfMillisecond() const
    {
        return int(m_microseconds - toMSecsSinceEpoch() * 1000);
    }

    // The same instant in local time, to the millisecond.
    QDateTime toLocalTime() const;
    QDateTime toUtc() const;

    constexpr DateTime addMicroseconds(qint64 microseconds) const
    {
        return fromMicrosecondsSinceEpoch(m_microseconds + microseconds);
    }
    constexpr DateTime addSecs(qint64 seconds) const { return addMicroseconds(seconds * 1000000); }

    // "2024-01-31 14:05:09.123", with three more digits when the microseconds
    // beyond the millisecond are not 0 ("2024-01-31 14:05:09.123456"); local time.
    QString toLocalText() const;
    // Reads the text form above (three or six fraction digits, a "T" in place of
    // the blank also accepted) as local time; none when it is not of that form.
    static std::optional<DateTime> fromLocalText(QStringView text);

    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr bool operator==(DateTime, DateTime) = default;

private:
    qint64 m_microseconds = 0;
};

inline constexpr qint64 microsecondsPerSecond = 1000000;
inline constexpr qint64 microsecondsPerHour = 3600 * microsecondsPerSecond;
inline constexpr qint64 microsecondsPerDay = 24 * microsecondsPerHour;

} // namespace kavorlent

/*
 * Converts the microsecond count to and from Qt's date types and a local text form. Qt's types
 * stop at milliseconds, so the finer digits are carried beside them and added back as a plain
 * number. The text names no time zone: it gives back the same instant only where the same local
 * time rules apply.
 */
#include "datetime.h"

namespace kavorlent {

DateTime DateTime::fromQDateTime(const QDateTime &dateTime)
{
    return fromMSecsSinceEpoch(dateTime.toMSecsSinceEpoch());
}

DateTime DateTime::fromLocal(QDate date, QTime time, int microsecondOfSecond)
{
    // The milliseconds of `time` are left out, as the whole fraction of the second comes in
    // microsecondOfSecond; passing it in both would otherwise count it twice.
    const QDateTime local(date, QTime(time.hour(), time.minute(), time.second()), Qt::LocalTime);
    return fromMSecsSinceEpoch(local.toMSecsSinceEpoch()).addMicroseconds(microsecondOfSecond);
}

QDateTime DateTime::toLocalTime() const
{
    return QDateTime::fromMSecsSinceEpoch(toMSecsSinceEpoch(), Qt::LocalTime);
}

QDateTime DateTime::toUtc() const
{
    return QDateTime::fromMSecsSinceEpoch(toMSecsSinceEpoch(), Qt::UTC);
}

namespace {

// The sign is added after padding, so -5 at width 4 becomes "-0005" and not "00-5".
QString paddedNumber(int value, int width)
{
    const QString digits = QString::number(qAbs(value)).rightJustified(width, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString DateTime::toLocalText() const
{
    const QDateTime local = toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    QString text = paddedNumber(date.year(), 4) + QLatin1Char('-') + paddedNumber(date.month(), 2)
        + QLatin1Char('-') + paddedNumber(date.day(), 2) + QLatin1Char(' ')
        + paddedNumber(time.hour(), 2) + QLatin1Char(':') + paddedNumber(time.minute(), 2)
        + QLatin1Char(':') + paddedNumber(time.second(), 2) + QLatin1Char('.')
        + paddedNumber(time.msec(), 3);
    if (const int micro = microsecondOfMillisecond(); micro != 0)
        text += paddedNumber(micro, 3);
    return text;
}

std::optional<DateTime> DateTime::fromLocalText(QStringView text)
{
    // yyyy-MM-dd HH:mm:ss.fff[fff]
    const qsizetype fractionDigits = text.size() - 20;
    // The fraction starts at index 20, so only lengths 23 and 26 pass, and every index read below
    // lies within the text.
    if (text.size() < 23 || (fractionDigits != 3 && fractionDigits != 6))
        return std::nullopt;
    const auto separatorsFit = text[4] == u'-' && text[7] == u'-'
        && (text[10] == u' ' || text[10] == u'T') && text[13] == u':' && text[16] == u':'
        && text[19] == u'.';
    if (!separatorsFit)
        return std::nullopt;
    bool ok = true;
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            // isDigit() also accepts the digits of other scripts, for which subtracting '0' gives
            // nonsense; the limit of 127 leaves 0 to 9. The loop runs on after a bad character,
            // and the check of ok further down discards the result.
            if (!text[i].isDigit() || text[i].unicode() > 127)
                ok = false;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    int fraction = number(20, fractionDigits);
    // Three digits are milliseconds: "123" becomes 123000 microseconds, while "123456" is used as
    // it is.
    if (fractionDigits == 3)
        fraction *= 1000;
    const QTime time(hour, minute, second);
    // Well-formed digits can still name no real time, such as February 30 or 25:00:00.
    if (!ok || !date.isValid() || !time.isValid())
        return std::nullopt;
    return fromLocal(date, time, fraction);
}

} // namespace kavorlent

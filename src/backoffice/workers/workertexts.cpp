/*
 * Formats amounts, time spans and instants as the strings the worker pages show; the date and time
 * forms differ only in the pattern they hand to localText, and WorkerTexts feeds two of them the
 * current time.
 */
#include "workertexts.h"

#include "clock.h"
#include "numbertext.h"

#include <QLocale>

#include <cmath>

namespace kavorlent::workertexts {

namespace {

QString localText(DateTime instant, const QString &pattern)
{
    // Without toLocalTime(), an instant held in UTC would print its UTC hour, and near midnight
    // another day.
    return QLocale().toString(instant.toLocalTime(), pattern);
}

} // namespace

QString dollarText(double amount)
{
    // NaN and infinity would otherwise print as "$nan" or "$inf".
    if (!std::isfinite(amount))
        return invalidFigureText();
    return QLatin1Char('$') + QString::number(amount, 'f', 2);
}

QString durationText(qint64 microseconds)
{
    // Division truncates toward zero, so 119 seconds count as 1 minute and -59 seconds as 0,
    // without a minus.
    const qint64 minutes = microseconds / (60 * microsecondsPerSecond);
    // The sign comes off before the split, as / and % would both carry it: -65 minutes gives
    // "-1:05".
    const qint64 whole = qAbs(minutes);
    const QString text = QString::number(whole / 60) + QLatin1Char(':')
        + QString::number(whole % 60).rightJustified(2, QLatin1Char('0'));
    // A clock set back between start and end gives a negative span; say so.
    return minutes < 0 ? QLatin1Char('-') + text : text;
}

QString hoursText(double hours)
{
    // Rounds rather than truncates: 7.96 gives "8.0".
    return QString::number(hours, 'f', 1);
}

QString dateText(DateTime instant)
{
    return localText(instant, QStringLiteral("MMM d, yyyy"));
}

QString dateTimeText(DateTime instant)
{
    return localText(instant, QStringLiteral("MMM d, yyyy HH:mm"));
}

QString timeText(DateTime instant)
{
    return localText(instant, QStringLiteral("HH:mm"));
}

QString longDateText(DateTime instant)
{
    return localText(instant, QStringLiteral("dddd, MMMM d, yyyy"));
}

} // namespace kavorlent::workertexts

namespace kavorlent {

QString WorkerTexts::todayLongDate() const
{
    // Reads the clock at each call and signals nothing, so a page must call again to see a new
    // day.
    return workertexts::longDateText(Clock::now());
}

QString WorkerTexts::nowTime() const
{
    return workertexts::timeText(Clock::now());
}

} // namespace kavorlent

/*
 * Words the time elapsed between two moments in English, French or Arabic. A ladder of thresholds
 * first reduces the elapsed time to a unit and a count, whatever the language; the language then
 * picks the function that phrases the pair. The QObject part offers this to QML through one shared
 * instance, which supplies the current time and announces a change of language.
 */
#include "relativetime.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace kavorlent {

namespace {

// The singular values, like Moment, have fixed wording and ignore the count; the plural ones are
// written with it. A new value needs a case in all three language functions.
enum class Unit { Moment, Minute, Minutes, Hour, Hours, Day, Days, Month, Months, Year, Years };

QString english(Unit unit, qint64 n)
{
    const QString count = QString::number(n);
    switch (unit) {
    case Unit::Moment:
        return QStringLiteral("a moment ago");
    case Unit::Minute:
        return QStringLiteral("a minute ago");
    case Unit::Minutes:
        return n == 1 ? QStringLiteral("1 minute ago") : count + QStringLiteral(" minutes ago");
    case Unit::Hour:
        return QStringLiteral("about an hour ago");
    case Unit::Hours:
        return n == 1 ? QStringLiteral("1 hour ago") : count + QStringLiteral(" hours ago");
    case Unit::Day:
        return QStringLiteral("a day ago");
    case Unit::Days:
        return n == 1 ? QStringLiteral("1 day ago") : count + QStringLiteral(" days ago");
    case Unit::Month:
        return QStringLiteral("about a month ago");
    case Unit::Months:
        return n == 1 ? QStringLiteral("1 month ago") : count + QStringLiteral(" months ago");
    case Unit::Year:
        return QStringLiteral("about a year ago");
    case Unit::Years:
        return n == 1 ? QStringLiteral("1 year ago") : count + QStringLiteral(" years ago");
    }
    return {};
}

QString french(Unit unit, qint64 n)
{
    const QString count = QString::number(n);
    // French uses the singular for 0 as well as 1, hence the test below 2.
    const bool one = n < 2;
    switch (unit) {
    case Unit::Moment:
        return QStringLiteral("il y a un instant");
    case Unit::Minute:
        return QStringLiteral("il y a une minute");
    case Unit::Minutes:
        return QStringLiteral("il y a ") + count
            + (one ? QStringLiteral(" minute") : QStringLiteral(" minutes"));
    case Unit::Hour:
        return QStringLiteral("il y a environ une heure");
    case Unit::Hours:
        return QStringLiteral("il y a ") + count
            + (one ? QStringLiteral(" heure") : QStringLiteral(" heures"));
    case Unit::Day:
        return QStringLiteral("il y a un jour");
    case Unit::Days:
        return QStringLiteral("il y a ") + count
            + (one ? QStringLiteral(" jour") : QStringLiteral(" jours"));
    case Unit::Month:
        return QStringLiteral("il y a environ un mois");
    case Unit::Months:
        // "mois" is spelled alike in singular and plural, so no choice is made here.
        return QStringLiteral("il y a ") + count + QStringLiteral(" mois");
    case Unit::Year:
        return QStringLiteral("il y a environ un an");
    case Unit::Years:
        return QStringLiteral("il y a ") + count
            + (one ? QStringLiteral(" an") : QStringLiteral(" ans"));
    }
    return {};
}

// Arabic counted nouns: one, two (dual), 3 to 10 (plural), 11 to 99 (accusative singular),
// and round hundreds (genitive singular).
struct ArabicNoun {
    const char16_t *one;
    const char16_t *two;
    const char16_t *few;
    const char16_t *many;
    const char16_t *hundred;
};

// The words for one and two already carry the number, so they stand without digits. From 3 on, the
// last two digits choose the form: 5 and 103 take few, 25 takes many, and 100, 101 and 102 take
// hundred.
QString arabicCount(const ArabicNoun &noun, qint64 n)
{
    if (n == 1)
        return QString::fromUtf16(noun.one);
    if (n == 2)
        return QString::fromUtf16(noun.two);
    const qint64 lastTwo = n % 100;
    const char16_t *word = lastTwo >= 3 && lastTwo <= 10 ? noun.few
        : lastTwo >= 11                                  ? noun.many
                                                         : noun.hundred;
    return QString::number(n) + u' ' + QString::fromUtf16(word);
}

QString arabic(Unit unit, qint64 n)
{
    // Fields follow the order one, two, few, many, hundred. The duals have the ending they take
    // after the "since" word put in front of them. Only day and month are spelled differently for
    // many and hundred.
    static const ArabicNoun minute { u"دقيقة", u"دقيقتين", u"دقائق", u"دقيقة", u"دقيقة" };
    static const ArabicNoun hour { u"ساعة", u"ساعتين", u"ساعات", u"ساعة", u"ساعة" };
    static const ArabicNoun day { u"يوم", u"يومين", u"أيام", u"يومًا", u"يوم" };
    static const ArabicNoun month { u"شهر", u"شهرين", u"أشهر", u"شهرًا", u"شهر" };
    static const ArabicNoun year { u"سنة", u"سنتين", u"سنوات", u"سنة", u"سنة" };
    const QString since = QStringLiteral("منذ ");
    switch (unit) {
    case Unit::Moment:
        return QStringLiteral("منذ لحظات");
    case Unit::Minute:
        return QStringLiteral("منذ دقيقة");
    case Unit::Minutes:
        return since + arabicCount(minute, n);
    case Unit::Hour:
        return QStringLiteral("منذ حوالي ساعة");
    case Unit::Hours:
        return since + arabicCount(hour, n);
    case Unit::Day:
        return QStringLiteral("منذ يوم");
    case Unit::Days:
        return since + arabicCount(day, n);
    case Unit::Month:
        return QStringLiteral("منذ حوالي شهر");
    case Unit::Months:
        return since + arabicCount(month, n);
    case Unit::Year:
        return QStringLiteral("منذ حوالي سنة");
    case Unit::Years:
        return since + arabicCount(year, n);
    }
    return {};
}

// Halves round away from zero, so 2.5 gives 3.
qint64 rounded(double value)
{
    return static_cast<qint64>(std::round(value));
}

} // namespace

QString relativeTimeText(const QDateTime &when, const QString &language, const QDateTime &now)
{
    // A negative span is raised to 0. QDateTime also gives 0 when either moment is invalid, so
    // that reads as a moment ago too.
    const qint64 elapsedMs = std::max<qint64>(0, when.msecsTo(now));
    const double seconds = elapsedMs / 1000.0;
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;

    Unit unit = Unit::Moment;
    qint64 n = 0;
    // Each test gives only an upper bound and relies on the ones before it having failed, so the
    // order matters. For example, 100 minutes fails every test up to minutes < 90, then passes
    // hours < 24 and rounds 1.67 to 2 hours.
    if (seconds < 45) {
        unit = Unit::Moment;
    } else if (seconds < 90) {
        unit = Unit::Minute;
    } else if (minutes < 45) {
        unit = Unit::Minutes;
        n = rounded(minutes);
    } else if (minutes < 90) {
        unit = Unit::Hour;
    } else if (hours < 24) {
        unit = Unit::Hours;
        // Rounding can reach the bound itself: 23.6 hours reads as 24 hours.
        n = rounded(hours);
    } else if (hours < 48) {
        unit = Unit::Day;
    } else if (days < 30) {
        unit = Unit::Days;
        n = rounded(days);
    } else if (days < 60) {
        unit = Unit::Month;
    } else if (days < 365) {
        unit = Unit::Months;
        // A month counts as 30 days, so this branch runs from 2 (60 days) to 12 (364 days / 30 =
        // 12.1).
        n = rounded(days / 30);
    } else if (days / 365 < 2) {
        unit = Unit::Year;
    } else {
        unit = Unit::Years;
        // A year counts as 365 days with no leap days; 730 days is the first to give 2, and 1000
        // days / 365 = 2.74 gives 3.
        n = rounded(days / 365);
    }

    if (language == QLatin1String("ar"))
        return arabic(unit, n);
    if (language == QLatin1String("fr"))
        return french(unit, n);
    return english(unit, n);
}

RelativeTime *RelativeTime::instance()
{
    // The application object owns the instance. The QPointer turns null when the instance is
    // deleted with it, so a later call makes a new one instead of returning a dangling pointer.
    static QPointer<RelativeTime> relativeTime;
    if (!relativeTime)
        relativeTime = new RelativeTime(QCoreApplication::instance());
    return relativeTime;
}

RelativeTime *RelativeTime::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine could delete an object that C++ callers share.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void RelativeTime::setLanguage(const QString &language)
{
    // Setting the same language again emits nothing, which spares the bindings a needless
    // evaluation.
    if (m_language == language)
        return;
    // Stored before the signal, so that handlers already read the new language.
    m_language = language;
    emit languageChanged();
}

QString RelativeTime::relativeTimeText(const QDateTime &when) const
{
    // The namespace is spelled out because this method hides the free function of the same name.
    return kavorlent::relativeTimeText(when, m_language, QDateTime::currentDateTimeUtc());
}

QString RelativeTime::timeAgo(const QDateTime &when, const QString &language) const
{
    // Without this test an empty language would fall through to English. The stored language is
    // not read here; only the argument counts.
    if (language.isEmpty())
        return {};
    return kavorlent::relativeTimeText(when, language, QDateTime::currentDateTimeUtc());
}

} // namespace kavorlent

/*
 * Checks the wording that relativeTimeText gives for an age in English, Arabic and French. Qt Test
 * runs thresholds() once for each row added by thresholds_data(), a row being an age in
 * milliseconds with the three texts expected for it. The age is subtracted from a fixed instant,
 * and that same instant is passed in as the present, so the results do not depend on the clock.
 * Two more cases cover a time in the future and a language code that falls back to English.
 */
#include "relativetime/relativetime.h"

#include <QTest>

using kavorlent::relativeTimeText;

class TestRelativeTime : public QObject {
    Q_OBJECT

private slots:
    void thresholds_data();
    void thresholds();
    void futureIsNow();
    void unknownLanguageIsEnglish();
};

namespace {

// Fixed and in UTC, so that neither the day of the run nor a change to summer time can move an
// expected text.
const QDateTime now(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC);

// The units are qint64 like the elapsedMs column, because Qt Test checks a value's type against
// its column; 1200 * day is 103,680,000,000 ms, far past 32 bits.
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

} // namespace

void TestRelativeTime::thresholds_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("french");

    // Bare literals are read as UTF-8 and stored as QString, which is what the text columns need.
    QTest::newRow("44 s") << 44 * second << "a moment ago"
                          << "منذ لحظات"
                          << "il y a un instant";
    QTest::newRow("46 s") << 46 * second << "a minute ago"
                          << "منذ دقيقة"
                          << "il y a une minute";
    QTest::newRow("89 s") << 89 * second << "a minute ago"
                          << "منذ دقيقة"
                          << "il y a une minute";
    // 90 s is 1.5 minutes and has to round up. The Arabic dual carries the two in the noun, so no
    // digit appears.
    QTest::newRow("90 s rounds to 2 minutes") << 90 * second << "2 minutes ago"
                                              << "منذ دقيقتين"
                                              << "il y a 2 minutes";
    QTest::newRow("5 min") << 5 * minute << "5 minutes ago"
                           << "منذ 5 دقائق"
                           << "il y a 5 minutes";
    QTest::newRow("44 min") << 44 * minute << "44 minutes ago"
                            << "منذ 44 دقيقة"
                            << "il y a 44 minutes";
    QTest::newRow("89 min") << 89 * minute << "about an hour ago"
                            << "منذ حوالي ساعة"
                            << "il y a environ une heure";
    QTest::newRow("3 h") << 3 * hour << "3 hours ago"
                         << "منذ 3 ساعات"
                         << "il y a 3 heures";
    QTest::newRow("23 h") << 23 * hour << "23 hours ago"
                          << "منذ 23 ساعة"
                          << "il y a 23 heures";
    // 47 h is 1.96 days, so plain rounding would say 2; the singular holds until two full days,
    // the next row.
    QTest::newRow("47 h") << 47 * hour << "a day ago"
                          << "منذ يوم"
                          << "il y a un jour";
    QTest::newRow("2 days") << 2 * day << "2 days ago"
                            << "منذ يومين"
                            << "il y a 2 jours";
    // Arabic takes a plural noun after 3 to 10 and a singular one from 11, so this row and the
    // next hold both sides of that change.
    QTest::newRow("10 days") << 10 * day << "10 days ago"
                             << "منذ 10 أيام"
                             << "il y a 10 jours";
    QTest::newRow("11 days") << 11 * day << "11 days ago"
                             << "منذ 11 يومًا"
                             << "il y a 11 jours";
    QTest::newRow("59 days") << 59 * day << "about a month ago"
                             << "منذ حوالي شهر"
                             << "il y a environ un mois";
    // In months of 30 days this is 2.5, rounded up to 3.
    QTest::newRow("75 days") << 75 * day << "3 months ago"
                             << "منذ 3 أشهر"
                             << "il y a 3 mois";
    QTest::newRow("364 days") << 364 * day << "12 months ago"
                              << "منذ 12 شهرًا"
                              << "il y a 12 mois";
    QTest::newRow("400 days") << 400 * day << "about a year ago"
                              << "منذ حوالي سنة"
                              << "il y a environ un an";
    QTest::newRow("730 days") << 730 * day << "2 years ago"
                              << "منذ سنتين"
                              << "il y a 2 ans";
    QTest::newRow("1200 days") << 1200 * day << "3 years ago"
                               << "منذ 3 سنوات"
                               << "il y a 3 ans";
}

void TestRelativeTime::thresholds()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    QFETCH(QString, french);

    const QDateTime when = now.addMSecs(-elapsedMs);
    QCOMPARE(relativeTimeText(when, QStringLiteral("en"), now), english);
    QCOMPARE(relativeTimeText(when, QStringLiteral("ar"), now), arabic);
    QCOMPARE(relativeTimeText(when, QStringLiteral("fr"), now), french);
}

void TestRelativeTime::futureIsNow()
{
    // A time ahead gives a negative age, which must read like the youngest past one.
    QCOMPARE(relativeTimeText(now.addDays(3), QStringLiteral("en"), now), "a moment ago");
}

void TestRelativeTime::unknownLanguageIsEnglish()
{
    QCOMPARE(relativeTimeText(now.addSecs(-3 * 3600), QStringLiteral("de"), now), "3 hours ago");
}

QTEST_GUILESS_MAIN(TestRelativeTime)
#include "tst_relativetime.moc"

/*
 * Checks that values turned into text, numbers or bytes come out in one exact form and, where a
 * reader exists, come back unchanged. The slots whose names end in _data fill a table, and Qt Test
 * then runs the slot of the same name once for a row, where QFETCH takes the columns by name. The
 * other slots stand alone. No state passes from one slot to another and no store is opened, so
 * they can run in whatever order.
 */
#include "datetime.h"
#include "identifiers.h"
#include "money.h"
#include "picture.h"
#include "profithistory.h"
#include "purchasestatus.h"
#include "storeerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace kavorlent;

class TestFieldFormats : public QObject {
    Q_OBJECT

private slots:
    void dateText_data();
    void dateText();
    void dateBeforeEpochSplitsDownwards();
    void realJsonText_data();
    void realJsonText();
    void profitHistoryGrowsAndStaysValid();
    void profitHistoryRefusesDamagedTextAndNaN();
    void uuidTexts();
    void pictureRoundTrip();
    void purchaseStatusNumbersAndNames();
    void moneyInCents_data();
    void moneyInCents();
    void nothingLeftWithinHalfACent();
    void typedAmounts_data();
    void typedAmounts();
};

void TestFieldFormats::dateText_data()
{
    QTest::addColumn<int>("microsecond");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole second") << 0 << "2024-01-31 14:05:09.000";
    QTest::newRow("milliseconds only") << 123000 << "2024-01-31 14:05:09.123";
    // The fraction has three digits when the microseconds are whole milliseconds (123000 gives
    // .123) and six otherwise (456 gives .000456), so the text loses nothing.
    QTest::newRow("microseconds") << 123456 << "2024-01-31 14:05:09.123456";
    QTest::newRow("microseconds below a millisecond") << 456 << "2024-01-31 14:05:09.000456";
}

void TestFieldFormats::dateText()
{
    QFETCH(int, microsecond);
    QFETCH(QString, text);
    const DateTime date = DateTime::fromLocal(QDate(2024, 1, 31), QTime(14, 5, 9), microsecond);
    QCOMPARE(date.toLocalText(), text);
    // Reading the text back must give the same moment to the microsecond. The result is an
    // optional, so a refused text would fail here as well.
    QCOMPARE(DateTime::fromLocalText(text), std::optional(date));
}

void TestFieldFormats::dateBeforeEpochSplitsDownwards()
{
    const DateTime date = DateTime::fromMicrosecondsSinceEpoch(-1);
    // The milliseconds are rounded down, not towards zero: -1 microsecond is millisecond -1 plus
    // 999 microseconds, since -1000 + 999 = -1. The remainder so stays within 0 to 999 before the
    // epoch too.
    QCOMPARE(date.toMSecsSinceEpoch(), -1);
    QCOMPARE(date.microsecondOfMillisecond(), 999);
    // A month 13 gives no date instead of rolling over into the next year, and in the next check a
    // text without its fraction is refused, though its date is sound.
    QVERIFY(!DateTime::fromLocalText(u"2024-13-01 00:00:00.000"));
    QVERIFY(!DateTime::fromLocalText(u"2024-01-01 00:00:00"));
}

void TestFieldFormats::realJsonText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A whole value keeps ".0", so the text still reads as a real number and not as an integer.
    QTest::newRow("whole") << 150.0 << "150.0";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("shortest") << 0.1 << "0.1";
    QTest::newRow("negative") << -3.25 << "-3.25";
    QTest::newRow("zero") << 0.0 << "0.0";
    // These rows fix where plain digits give way to an exponent: 1e20 is still written out and
    // 1e21 is not; at the small end 0.000001 is plain and 1e-7 is not.
    QTest::newRow("large") << 1e21 << "1e+21";
    QTest::newRow("below exponent") << 1e20 << "100000000000000000000.0";
    QTest::newRow("small") << 1e-7 << "1e-7";
    QTest::newRow("small plain") << 0.000001 << "0.000001";
    QTest::newRow("small with digits") << 1.5e-7 << "1.5e-7";
}

void TestFieldFormats::realJsonText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(jsonRealText(value), text);
}

void TestFieldFormats::profitHistoryGrowsAndStaysValid()
{
    const DateTime first = DateTime::fromLocal(QDate(2024, 1, 31), QTime(14, 5, 9));
    const DateTime second = first.addMicroseconds(123456);
    const QString once = appendProfitHistory(std::nullopt, { first, 150.0 });
    QCOMPARE(once, QStringLiteral(R"([{"date":"2024-01-31 14:05:09.000","profit":150.0}])"));
    const QString twice = appendProfitHistory(once, { second, 0.1 });
    QCOMPARE(twice,
        QStringLiteral(R"([{"date":"2024-01-31 14:05:09.000","profit":150.0},)"
                       R"({"date":"2024-01-31 14:05:09.123456","profit":0.1}])"));
    // Qt's own parser reads the text as a check that does not lean on parseProfitHistory().
    QVERIFY(QJsonDocument::fromJson(twice.toUtf8()).isArray());
    // An empty list behaves like no history at all. The profit 1 is written "1.0", so the expected
    // text is the first one with just the number replaced.
    QCOMPARE(appendProfitHistory(QStringLiteral("[]"), { first, 1 }),
        QString(once).replace("150.0", "1.0"));

    const QList<ProfitHistoryEntry> entries = parseProfitHistory(twice);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].date, second);
    QCOMPARE(entries[1].profit, 0.1);
    // Writing the parsed entries again must give the same text, character for character.
    QCOMPARE(profitHistoryText(entries), twice);
    QVERIFY(parseProfitHistory(std::nullopt).isEmpty());
}

void TestFieldFormats::profitHistoryRefusesDamagedTextAndNaN()
{
    const DateTime now = DateTime::fromMicrosecondsSinceEpoch(0);
    // Three ways to fail: a list cut off in the middle, an entry whose date is a number and whose
    // profit is absent, and a profit of NaN, which JSON cannot express. Damaged history is
    // refused, not replaced by a new list.
    QVERIFY_THROWS_EXCEPTION(FormatError, appendProfitHistory(QStringLiteral("[{"), { now, 1.0 }));
    QVERIFY_THROWS_EXCEPTION(FormatError, parseProfitHistory(QStringLiteral(R"([{"date":1}])")));
    QVERIFY_THROWS_EXCEPTION(FormatError, appendProfitHistory(std::nullopt, { now, qQNaN() }));
}

void TestFieldFormats::uuidTexts()
{
    // The captured digit opens the third group, where a UUID keeps its version: 4 for a random
    // one, 1 for one based on time.
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-([0-9a-f])[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    const QString random = newRandomUuidText();
    const QString timeBased = newTimeBasedUuidText();
    QCOMPARE(form.match(random).captured(1), QStringLiteral("4"));
    QCOMPARE(form.match(timeBased).captured(1), QStringLiteral("1"));
    QVERIFY(newTimeBasedUuidText() != timeBased);
    const QString code = newProductCode();
    // The code has the shape of a random UUID cut after its version digit: 8 + 1 + 4 + 1 + 1 = 15
    // characters.
    QCOMPARE(code.size(), 15);
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4$")).match(code).hasMatch());
}

void TestFieldFormats::pictureRoundTrip()
{
    // The length is given because these are raw bytes, not text. Ten bytes make three groups of
    // three and one left over, hence 16 characters ending in "==".
    const QByteArray bytes("\x89PNG\r\n\x1a\n\xff\xfe", 10);
    const QString text = pictureText(bytes);
    QCOMPARE(text, QStringLiteral("iVBORw0KGgr//g=="));
    QCOMPARE(pictureBytes(text), std::optional(bytes));
    // Characters outside the base64 alphabet refuse the whole text; QByteArray::fromBase64 by
    // default would skip them and return some bytes.
    QVERIFY(!pictureBytes(QStringLiteral("not base64!")));
}

void TestFieldFormats::purchaseStatusNumbersAndNames()
{
    // The numbers start at 1, so 0 stands for no status and is refused below.
    QCOMPARE(purchaseStatusNumber(PurchaseStatus::pending), 1);
    QCOMPARE(purchaseStatusNumber(PurchaseStatus::inProgress), 2);
    QCOMPARE(purchaseStatusNumber(PurchaseStatus::paid), 3);
    QCOMPARE(purchaseStatusName(PurchaseStatus::paid), QStringLiteral("PurchaseStatus.paid"));
    QCOMPARE(purchaseStatusName(PurchaseStatus::inProgress),
        QStringLiteral("PurchaseStatus.inProgress"));
    QCOMPARE(purchaseStatusFromNumber(2), std::optional(PurchaseStatus::inProgress));
    QVERIFY(!purchaseStatusFromNumber(0));
}

void TestFieldFormats::moneyInCents_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<double>("amount"); // the nearest double to the cents
    QTest::newRow("3.53 x 30") << 3.53 << qint64(30) << 105.9;
    // In doubles 0.1 * 3 gives 0.30000000000000004, which is not the double nearest to 0.3. The
    // line amount has to land on that nearest double.
    QTest::newRow("0.1 x 3") << 0.1 << qint64(3) << 0.3;
    QTest::newRow("1.15 x 7") << 1.15 << qint64(7) << 8.05;
    QTest::newRow("1030.1 x 3") << 1030.1 << qint64(3) << 3090.3;
    QTest::newRow("whole") << 150.0 << qint64(3) << 450.0;
    QTest::newRow("negative quantity") << 3.53 << qint64(-30) << -105.9;
    QTest::newRow("large") << 999999.99 << qint64(1000000) << 999999990000.0;
}

void TestFieldFormats::moneyInCents()
{
    QFETCH(double, price);
    QFETCH(qint64, quantity);
    QFETCH(double, amount);
    // Compared with == because QCOMPARE lets doubles differ slightly and would accept such a stray
    // last digit. Seventeen digits are enough to tell two doubles apart in the message.
    QVERIFY2(lineAmount(price, quantity) == amount,
        qPrintable(QString::number(lineAmount(price, quantity), 'g', 17)));
}

void TestFieldFormats::nothingLeftWithinHalfACent()
{
    // Sums of amounts stay in cents; what is left is nothing within half a cent.
    QVERIFY(addMoney(0.1, 0.2) == 0.3);
    double paid = 0.0;
    for (const double payment : { 1030.1, 1030.3, 1030.35 })
        paid += payment;
    // Makes sure the example is a real one: the plain sum misses 3090.75, so the rest tested next
    // is tiny but not zero.
    QVERIFY(paid != 3090.75);
    QVERIFY(isNothingLeft(3090.75 - paid));
    // Half a cent itself already counts as something left: -0.0049 is nothing, 0.005 is not.
    QVERIFY(isNothingLeft(-0.0049) && !isNothingLeft(0.005) && !isNothingLeft(-0.01));
    QVERIFY(std::isnan(roundToCent(std::nan(""))));
    // The text would be "-0" if rounding kept the sign of a small negative value.
    QCOMPARE(QString::number(roundToCent(-0.001)), QStringLiteral("0"));
}

void TestFieldFormats::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("amount");
    const int read = int(TypedAmount::Amount);
    const int beyondCents = int(TypedAmount::BeyondCents);
    QTest::newRow("whole") << "150" << read << 150.0;
    QTest::newRow("two decimals") << " 3.10 " << read << 3.1;
    QTest::newRow("trailing zeros") << "15.000" << read << 15.0;
    QTest::newRow("point only") << "5." << read << 5.0;
    QTest::newRow("exponent in cents") << "1.5e1" << read << 15.0;
    QTest::newRow("zero") << "0" << read << 0.0;
    QTest::newRow("minus zero") << "-0" << read << 0.0;
    QTest::newRow("the maximum") << "1000000000000" << read << 1e12;
    // Amounts finer than a cent are refused rather than rounded: 15.004 does not become 15.
    QTest::newRow("three decimals") << "15.004" << beyondCents << 0.0;
    QTest::newRow("less than a cent") << "0.004" << beyondCents << 0.0;
    QTest::newRow("half a cent") << "0.995" << beyondCents << 0.0;
    QTest::newRow("small exponent") << "1e-3" << beyondCents << 0.0;
    // As a double this is 0, yet it must not be read as a typed zero.
    QTest::newRow("below a double") << "1e-400" << beyondCents << 0.0;
    QTest::newRow("empty") << "" << int(TypedAmount::Empty) << 0.0;
    QTest::newRow("blanks") << " \t " << int(TypedAmount::Empty) << 0.0;
    const int notANumber = int(TypedAmount::NotANumber);
    QTest::newRow("letters") << "abc" << notANumber << 0.0;
    QTest::newRow("inf") << "inf" << notANumber << 0.0;
    QTest::newRow("nan") << "nan" << notANumber << 0.0;
    QTest::newRow("two points") << "3.102.80" << notANumber << 0.0;
    QTest::newRow("number then letters") << "12abc" << notANumber << 0.0;
    // One comma is taken for a decimal sign and gets an outcome of its own; with two the text is
    // no number.
    QTest::newRow("two commas") << "1,234,5" << notANumber << 0.0;
    QTest::newRow("arabic digits") << "\u0661\u0662" << notANumber << 0.0;
    const int comma = int(TypedAmount::CommaForPoint);
    QTest::newRow("comma") << "12,5" << comma << 0.0;
    QTest::newRow("comma, one decimal") << " 1,5 " << comma << 0.0;
    QTest::newRow("arabic decimal sign") << "1\u066B5" << comma << 0.0;
    QTest::newRow("negative") << "-5" << int(TypedAmount::Negative) << 0.0;
    // The sign decides before the size: this overflows a double but is reported as negative, not
    // as above the maximum.
    QTest::newRow("negative beyond doubles") << "-1e400" << int(TypedAmount::Negative) << 0.0;
    const int aboveMaximum = int(TypedAmount::AboveMaximum);
    // The maximum itself is accepted; one cent more is not.
    QTest::newRow("above the maximum") << "1000000000000.01" << aboveMaximum << 0.0;
    QTest::newRow("largest double's order") << "1e308" << aboveMaximum << 0.0;
    QTest::newRow("beyond doubles") << "1e400" << aboveMaximum << 0.0;
    QTest::newRow("beyond doubles in digits")
        << QString(320, QLatin1Char('9')) << aboveMaximum << 0.0;
}

void TestFieldFormats::typedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(double, amount);
    const AmountReading reading = readTypedAmount(typed);
    QCOMPARE(int(reading.outcome), outcome);
    // -0.0 == 0.0 holds, so the sign bit is tested as well: "-0" must give a plain zero. Outcomes
    // other than Amount carry 0.
    QVERIFY2(reading.amount == amount && !std::signbit(reading.amount),
        qPrintable(QString::number(reading.amount, 'g', 17)));
    if (reading.outcome == TypedAmount::Amount)
        QVERIFY(isWholeCents(reading.amount));
    // Sums and rests of whole cents stay whole cents.
    QVERIFY(subtractMoney(9.0, 3.1) == 5.9 && subtractMoney(subtractMoney(5.9, 2.8), 3.1) == 0.0);
}

QTEST_GUILESS_MAIN(TestFieldFormats)
#include "tst_fieldformats.moc"

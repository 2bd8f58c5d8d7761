/*
 * Checks how numbers become text for display and how a typed amount is read back into a number.
 * Each _data function fills a table, and the function of the same name without the suffix runs
 * once per row. plainNumberText() is held to the exact double, while Format::plainNumber() is held
 * to what a user sees: amounts rounded to cents, and an error text for NaN and the infinities.
 */
#include "formatting/format.h"
#include "formatting/numbertext.h"

#include <QTest>
#include <cmath>
#include <limits>

using kavorlent::plainNumberText;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void damagedFiguresShowAsAnError();
    void amountsShowTheirCents_data();
    void amountsShowTheirCents();
    void typedAmountFaults_data();
    void typedAmountFaults();
};

void TestNumberText::text_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("whole") << 150.0 << "150.0";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Zero and negative zero compare equal as doubles, so only the text can show that the sign is
    // kept.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("negative fraction") << -3.75 << "-3.75";
    QTest::newRow("negative whole") << -40.0 << "-40.0";
    // The sum is not the double nearest to 0.3, so 17 digits are needed to read the same value
    // back.
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333333";
    // Marks where the exponent form begins: from 1e21 upwards and, at the small end, somewhere
    // below 1e-6. Plain whole numbers end in ".0", exponent forms do not.
    QTest::newRow("large whole below 1e21") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("negative 1e21") << -1e21 << "-1e+21";
    QTest::newRow("1.5e300") << 1.5e300 << "1.5e+300";
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.25e-7") << 1.25e-7 << "1.25e-7";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    // The smallest double is about 4.94e-324, but the single digit 5 is enough to read it back.
    QTest::newRow("denormal min") << std::numeric_limits<double>::denorm_min() << "5e-324";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << inf << "Infinity";
    QTest::newRow("minus infinity") << -inf << "-Infinity";
}

void TestNumberText::text()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(plainNumberText(value), expected);
}

// A NaN or an infinity read from a damaged store is shown as an error, never as "NaN".
void TestNumberText::damagedFiguresShowAsAnError()
{
    const kavorlent::Format format;
    QCOMPARE(format.plainNumber(std::numeric_limits<double>::quiet_NaN()), "Invalid number");
    QCOMPARE(format.plainNumber(-std::numeric_limits<double>::infinity()), "Invalid number");
    QCOMPARE(format.plainNumber(150.0), "150.0");
}

void TestNumberText::amountsShowTheirCents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole cents") << 3.1 << "3.1";
    QTest::newRow("binary leftovers") << 105.89999999999999 << "105.9";
    QTest::newRow("overwritten total") << -0.28124999999999994 << "-0.28";
    // Rounding to cents gives zero and the sign goes with it, unlike the "-0.0" that
    // plainNumberText() gives for a negative zero.
    QTest::newRow("below half a cent") << -0.001 << "0.0";
    QTest::newRow("tiny") << 1e-300 << "0.0";
    QTest::newRow("largest amount") << 1e12 << "1000000000000.0";
}

// An amount stored with more than cents shows the cents it counts as.
void TestNumberText::amountsShowTheirCents()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(kavorlent::moneyText(value), expected);
    // The general display path has to round exactly as moneyText() does, so that one amount never
    // shows in two ways.
    QCOMPARE(kavorlent::Format().plainNumber(value), expected);
}

// What a money field says under a typed text: one text per fault, the same in every field; none
// where the field has its own words (empty, negative) or for an amount.
void TestNumberText::typedAmountFaults_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("amount"); // -1: not an amount
    const QString notANumber = QStringLiteral("Please enter a valid number");
    const QString comma = QStringLiteral("Please use a point, not a comma, before the decimals");
    const QString bound = QStringLiteral("Please enter an amount from 0 to 1000000000000");
    const QString cents = QStringLiteral("Please enter an amount with at most two decimals");
    QTest::newRow("amount") << "12.50" << QString() << 12.5;
    QTest::newRow("zero") << "0" << QString() << 0.0;
    // Empty, blank and negative texts give no fault, yet typedAmount() still returns NaN for them.
    // A caller therefore cannot take an empty fault text as proof of an amount.
    QTest::newRow("empty") << "" << QString() << -1.0;
    QTest::newRow("blanks") << "   " << QString() << -1.0;
    QTest::newRow("negative") << "-3" << QString() << -1.0;
    QTest::newRow("letters") << "abc" << notANumber << -1.0;
    QTest::newRow("two points") << "3.102.80" << notANumber << -1.0;
    QTest::newRow("inf") << "inf" << notANumber << -1.0;
    QTest::newRow("comma") << "1,5" << comma << -1.0;
    // A finite number, so it is told the bound, while "inf" counts as no number at all.
    QTest::newRow("1e308") << "1e308" << bound << -1.0;
    // One cent too much: with its two decimals in order, only the bound is broken.
    QTest::newRow("past the bound") << "1000000000000.01" << bound << -1.0;
    QTest::newRow("third decimal") << "1.005" << cents << -1.0;
}

void TestNumberText::typedAmountFaults()
{
    QFETCH(QString, typed);
    QFETCH(QString, fault);
    QFETCH(double, amount);
    const kavorlent::Format format;
    QCOMPARE(format.amountFault(typed), fault);
    // No translator is installed here, so both calls are held to the same English text.
    QCOMPARE(format.amountFaultInEnglish(typed), fault);
    const double read = format.typedAmount(typed);
    // A negative figure can mark "not an amount" in the table because a valid amount starts at 0;
    // typedAmount() itself tells it by NaN.
    if (amount < 0)
        QVERIFY(std::isnan(read));
    else
        QCOMPARE(read, amount);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

#include "formatting/format.h"
#include "formatting/numbertext.h"

#include <QTest>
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
};

void TestNumberText::text_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("whole") << 150.0 << "150.0";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("negative fraction") << -3.75 << "-3.75";
    QTest::newRow("negative whole") << -40.0 << "-40.0";
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("large whole below 1e21") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("negative 1e21") << -1e21 << "-1e+21";
    QTest::newRow("1.5e300") << 1.5e300 << "1.5e+300";
    QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.25e-7") << 1.25e-7 << "1.25e-7";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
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
    QCOMPARE(kavorlent::Format().plainNumber(value), expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

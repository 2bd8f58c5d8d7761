#include "home/revealcontroller.h"

#include <QSignalSpy>
#include <QTest>

using kavorlent::RevealController;

class TestRevealController : public QObject
{
    Q_OBJECT

private slots:
    void firstCheckPlacesWithoutAnimation_data();
    void firstCheckPlacesWithoutAnimation();
    void widthChangesAnimate();
    void emphasizedCurve();
    void revealShares();
};

void TestRevealController::firstCheckPlacesWithoutAnimation_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("wide");
    QTest::newRow("800") << 800.0 << 0.0 << false;
    QTest::newRow("1000") << 1000.0 << 0.0 << false;
    QTest::newRow("1001") << 1001.0 << 1.0 << false;
    QTest::newRow("1500") << 1500.0 << 1.0 << false;
    QTest::newRow("1501") << 1501.0 << 1.0 << true;
}

void TestRevealController::firstCheckPlacesWithoutAnimation()
{
    QFETCH(double, width);
    QFETCH(double, value);
    QFETCH(bool, wide);

    RevealController reveal;
    reveal.checkWidth(0); // not laid out yet: no decision
    QVERIFY(!reveal.revealPrimed());
    reveal.checkWidth(width);
    QVERIFY(reveal.revealPrimed());
    QVERIFY(!reveal.isRunning());
    QCOMPARE(reveal.value(), value);
    QCOMPARE(reveal.wideLayout(), wide);
    // Fully shown or fully hidden: rail and bar are each other's opposite.
    QCOMPARE(reveal.railSize(), value);
    QCOMPARE(reveal.railOffset(), value);
    QCOMPARE(reveal.barSize(), 1 - value);
    QCOMPARE(reveal.barOffset(), 1 - value);
}

void TestRevealController::widthChangesAnimate()
{
    RevealController reveal;
    reveal.checkWidth(1200);
    QCOMPARE(reveal.value(), 1.0);

    reveal.checkWidth(800);
    QVERIFY(reveal.isRunning());
    QVERIFY(!reveal.wideLayout());
    QTest::qWait(400);
    QVERIFY(reveal.value() > 0 && reveal.value() < 1);
    // Narrowing again while folding neither restarts nor speeds the run.
    reveal.checkWidth(700);
    QTRY_COMPARE_WITH_TIMEOUT(reveal.value(), 0.0, 1500);
    QVERIFY(!reveal.isRunning());

    reveal.checkWidth(1600);
    QVERIFY(reveal.wideLayout());
    QVERIFY(reveal.isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(reveal.value(), 1.0, 1500);
    QCOMPARE(reveal.railSize(), 1.0);
    QCOMPARE(reveal.barSize(), 0.0);
}

void TestRevealController::emphasizedCurve()
{
    QCOMPARE(RevealController::emphasized(0), 0.0);
    QCOMPARE(RevealController::emphasized(1), 1.0);
    // The joint of its two segments.
    QVERIFY(qAbs(RevealController::emphasized(0.166666) - 0.4) < 0.01);
    // Slow start, fast middle.
    QVERIFY(RevealController::emphasized(0.05) < 0.05);
    QVERIFY(RevealController::emphasized(0.3) > 0.8);
    QCOMPARE(RevealController::eased(0.1, 0.2, 0.8), 0.0);
    QCOMPARE(RevealController::eased(0.9, 0.2, 0.8), 1.0);
}

void TestRevealController::revealShares()
{
    RevealController reveal;
    QCOMPARE(reveal.barReveal(), 1.0);
    QCOMPARE(reveal.railReveal(), 0.0);
    reveal.jumpTo(0.25);
    QCOMPARE(reveal.barReveal(), 0.5);
    QCOMPARE(reveal.railReveal(), 0.0);
    reveal.jumpTo(0.75);
    QCOMPARE(reveal.barReveal(), 0.0);
    QCOMPARE(reveal.railReveal(), 0.5);
}

QTEST_GUILESS_MAIN(TestRevealController)
#include "tst_revealcontroller.moc"

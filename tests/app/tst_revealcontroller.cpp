#include "home/revealcontroller.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using kavorlent::RevealController;

namespace {

// Moves every animation of the process only when told to, so that a check in the middle
// of a run sees the same value however busy the machine is.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    SteppedAnimationDriver() { install(); }
    ~SteppedAnimationDriver() override { uninstall(); }

    qint64 elapsed() const override { return m_elapsed; }

    // Moves time on by `ms`, once a run that has just been started has joined the timer
    // (it does so in two queued calls) at the present time.
    void step(qint64 ms)
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        advance();
        m_elapsed += ms;
        advance();
    }

protected:
    // The timer adds this driver's time to the moment it started it.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};

} // namespace

class TestRevealController : public QObject {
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
    SteppedAnimationDriver time;
    RevealController reveal;
    reveal.checkWidth(1200);
    QCOMPARE(reveal.value(), 1.0);

    reveal.checkWidth(800);
    QVERIFY(reveal.isRunning());
    QVERIFY(!reveal.wideLayout());
    time.step(400);
    QVERIFY(reveal.value() > 0 && reveal.value() < 1);
    // Narrowing again while folding neither restarts nor speeds the run.
    reveal.checkWidth(700);
    time.step(600);
    QCOMPARE(reveal.value(), 0.0);
    QVERIFY(!reveal.isRunning());

    reveal.checkWidth(1600);
    QVERIFY(reveal.wideLayout());
    QVERIFY(reveal.isRunning());
    time.step(1000);
    QCOMPARE(reveal.value(), 1.0);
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

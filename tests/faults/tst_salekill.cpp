// The program killed outright (SIGKILL, as a power cut or the task manager would)
// while it records a stream of sales: on the next start every sale it reported as
// recorded is there, none is half-written, and the books still add up.
#include "appdatabase.h"
#include "ledgercheck.h"
#include "startup.h"
#include "testhome.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using namespace kavorlent;

class TestSaleKill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::temporaryHome(); }
    void killedMidStreamKeepsEveryReportedSale();
};

namespace {

constexpr int rounds = 30;

// Reads the stream's complete lines; a line cut by the kill was never reported.
QStringList completeLines(QByteArray &pending, QProcess &stream)
{
    pending += stream.readAllStandardOutput();
    QStringList lines;
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
        lines.append(QString::fromUtf8(pending.left(end)));
        pending.remove(0, end + 1);
    }
    return lines;
}

} // namespace

void TestSaleKill::killedMidStreamKeepsEveryReportedSale()
{
    QRandomGenerator random(20261217);
    QSet<QString> reported;
    qint64 storedBefore = 0;
    qint64 recordsChecked = 0;
    int killedWhileOpening = 0;
    int unreportedCommits = 0;

    for (int round = 0; round < rounds; ++round) {
        QProcess stream;
        stream.setProgram(QStringLiteral(KAVORLENT_SALESTREAM));
        stream.setArguments({ QString::number(round + 1) });
        stream.setProcessChannelMode(QProcess::SeparateChannels);
        stream.start();
        QVERIFY2(stream.waitForStarted(), qPrintable(stream.errorString()));

        // Every fifth round the kill lands while the store opens or the shop is stocked.
        const bool early = round % 5 == 0;
        const int lifetime = early ? random.bounded(0, 40) : random.bounded(30, 400);
        QByteArray pending;
        bool ready = false;
        QStringList lines;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < (ready || early ? lifetime : 30000)) {
            stream.waitForReadyRead(5);
            for (const QString &line : completeLines(pending, stream)) {
                if (line == QLatin1String("ready") && !ready) {
                    ready = true;
                    clock.restart();
                } else {
                    lines.append(line);
                }
            }
            QVERIFY2(stream.state() == QProcess::Running,
                qPrintable(QString::fromUtf8(stream.readAllStandardError())));
        }
        stream.kill(); // SIGKILL
        QVERIFY(stream.waitForFinished(10000));
        QCOMPARE(stream.exitStatus(), QProcess::CrashExit);
        lines += completeLines(pending, stream);
        if (!ready)
            ++killedWhileOpening;

        int reportedNow = 0;
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(line.startsWith(QLatin1String("recorded ")), qPrintable(line));
            reported.insert(line.mid(9));
            ++reportedNow;
        }

        // The restart: the store opens as at a start of the program and its books add up.
        QCOMPARE(openShopData(), QString());
        faults::LedgerCheck check;
        check.run();
        AppDatabase::close();
        if (QTest::currentTestFailed())
            return;
        recordsChecked += check.recordsRead;
        for (const QString &identifier : std::as_const(reported))
            QVERIFY2(check.saleIdentifiers.contains(identifier), qPrintable(identifier));
        // At most one sale was committed and then killed before it could say so.
        const qint64 storedNow = check.saleIdentifiers.size();
        QVERIFY(storedNow - storedBefore >= reportedNow);
        QVERIFY(storedNow - storedBefore <= reportedNow + 1);
        unreportedCommits += int(storedNow - storedBefore - reportedNow);
        storedBefore = storedNow;
    }
    QVERIFY2(reported.size() > rounds, "too few sales were recorded to prove anything");
    qInfo(
        "%d kills (%d while opening), %lld sales reported, %lld stored (%d committed unreported), "
        "%lld records checked",
        rounds, killedWhileOpening, qint64(reported.size()), storedBefore, unreportedCommits,
        recordsChecked);
}

QTEST_GUILESS_MAIN(TestSaleKill)
#include "tst_salekill.moc"

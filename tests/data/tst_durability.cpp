/*
 * Checks that a store survives its writer being killed in the middle of a transaction. The
 * executable plays two roles: the parent runs the Qt test and starts the same program again as a
 * child, with the store directory passed in an environment variable. The child commits a first
 * batch, then keeps an unfinished transaction growing and reports progress on stdout. The parent
 * waits for that report, kills the child, then opens the same directory and expects just the first
 * batch.
 */
#include "appdatabase.h"
#include "query.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace kavorlent;

namespace {

const char childVariable[] = "KAVORLENT_DURABILITY_STORE";
constexpr int committedProducts = 200;

Product product(int number, qsizetype pictureSize)
{
    Product p;
    p.name = QStringLiteral("product %1").arg(number);
    p.barCode = QString::number(number);
    p.supplierName = QStringLiteral("Ali");
    p.quantity = number;
    // With size 0 the picture stays unset. The fill letter cycles with the number: 1 gives 'B', 26
    // gives 'A'.
    if (pictureSize > 0)
        p.picture = QString(pictureSize, QLatin1Char('A' + number % 26));
    return p;
}

// The child: commits some products, then writes a large transaction that it never
// finishes, until the parent kills it.
int runChild(const QString &directory)
{
    AppDatabase &db = AppDatabase::open(directory);
    db.write([&] {
        for (int i = 1; i <= committedProducts; ++i) {
            Product p = product(i, 1000);
            db.products().put(p);
        }
    });
    std::puts("committed");
    // Stdout is a pipe here and so normally block-buffered; without the flush the parent could
    // wait in vain.
    std::fflush(stdout);
    WriteTransaction large(db);
    for (int i = 1;; ++i) {
        Product p = product(committedProducts + i, 256 * 1024);
        db.products().put(p);
        // By now 50 pictures of 262144 characters, about 13 million in all, are pending in the
        // open transaction.
        if (i == 50) {
            std::puts("writing");
            std::fflush(stdout);
        }
        if (i >= 50) // keep writing without ever filling the map
            QThread::msleep(2);
    }
}

} // namespace

class TestDurability : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLosesOnlyItsOpenTransaction();
};

void TestDurability::killedWriterLosesOnlyItsOpenTransaction()
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    // Output is accumulated because a read may return only "committed" or part of a word.
    while (!output.contains("writing")) {
        QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
        output += child.readAllStandardOutput();
    }
    QTest::qWait(100); // well inside the large transaction
    child.kill(); // SIGKILL: no clean-up of any kind
    QVERIFY(child.waitForFinished());
    // A child that had ended by itself with an exit code would fail here.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    AppDatabase &db = AppDatabase::open(dir.path());
    QCOMPARE(db.products().count(), committedProducts);
    const QList<Product> all = Query<Product>().findAll();
    QCOMPARE(all.size(), committedProducts);
    for (const Product &p : all) {
        // Ids follow insertion order from 1, so id 7 must hold "product 7".
        QCOMPARE(p.name, QStringLiteral("product %1").arg(p.id.value()));
        QCOMPARE(p.picture->size(), 1000);
    }
    // The store takes new writes and gives the next id.
    Product next = product(0, 10);
    db.write([&] { db.products().put(next); });
    // Expects 201: ids handed out in the killed transaction are not used up.
    QCOMPARE(next.id.value(), committedProducts + 1);
    AppDatabase::close();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Tested before the test object runs, or each child would start another child.
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(qEnvironmentVariable(childVariable));
    TestDurability test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_durability.moc"

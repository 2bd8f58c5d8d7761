// One shop reached by two paths, as two homes share it through a link to the store file or
// to its folder: a second copy of the program is refused as on one path, since the mark that
// the shop is open and the engine's lock lie beside the file itself. A hard link is a second
// name of the file with no link to follow: the lock the holder keeps on the file itself
// refuses it, and dies with the holder.
#include "appdatabase.h"
#include "storeerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

using namespace kavorlent;

namespace {

const char childVariable[] = "KAVORLENT_LINKED_STORE";

// The other copy: opens the shop in its Documents folder and holds it until told to quit.
int runChild(const QString &documents)
{
    try {
        AppDatabase::open(documents);
    } catch (const StoreError &error) {
        std::printf("refused: %s\n", error.what());
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    AppDatabase::close();
    return 0;
}

enum class Link { File, Folder, FolderOfNewShop, HardLink };
enum class End { Quit, Killed }; // how the copy that opened first ends

} // namespace

class TestLinkedStore : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsRefused_data();
    void secondCopyIsRefused();
    void linkToNothingIsRefused();
};

void TestLinkedStore::secondCopyIsRefused_data()
{
    QTest::addColumn<Link>("link");
    QTest::addColumn<bool>("linkedFirst"); // the copy that opens first goes through the link
    QTest::addColumn<End>("end");
    for (const auto &[link, name] : { std::pair { Link::File, "a linked store file" },
             std::pair { Link::Folder, "a linked Documents folder" },
             std::pair { Link::FolderOfNewShop, "a linked Documents folder, no shop yet" },
             std::pair { Link::HardLink, "a hard link to the store file" } }) {
        QTest::addRow("%s, the link first", name) << link << true << End::Quit;
        QTest::addRow("%s, the link second", name) << link << false << End::Quit;
    }
    QTest::addRow("a hard link to the store file, the first copy killed")
        << Link::HardLink << true << End::Killed;
}

void TestLinkedStore::secondCopyIsRefused()
{
    QFETCH(Link, link);
    QFETCH(bool, linkedFirst);
    QFETCH(End, end);
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("a/Documents"));
    const QString linked = root.filePath(QStringLiteral("b/Documents"));
    QVERIFY(QDir().mkpath(own));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("b"))));
    if (link != Link::FolderOfNewShop) {
        AppDatabase::open(own);
        AppDatabase::close();
    }
    if (link == Link::File) {
        QVERIFY(QDir().mkpath(linked));
        QVERIFY(QFile::link(own + QStringLiteral("/default"), linked + QStringLiteral("/default")));
    } else if (link == Link::HardLink) {
        QVERIFY(QDir().mkpath(linked));
        QCOMPARE(::link(QFile::encodeName(own + QStringLiteral("/default")).constData(),
                     QFile::encodeName(linked + QStringLiteral("/default")).constData()),
            0);
    } else {
        QVERIFY(QFile::link(own, linked));
    }

    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), linkedFirst ? linked : own);
    first.setProcessEnvironment(environment);
    first.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(first.waitForStarted());
    QByteArray output;
    while (!output.contains('\n')) {
        QVERIFY2(first.waitForReadyRead(30000), first.readAllStandardError().constData());
        output += first.readAllStandardOutput();
    }
    QCOMPARE(output, QByteArray("open\n"));

    const QString second = linkedFirst ? own : linked;
    try {
        AppDatabase::open(second);
        AppDatabase::close();
        QFAIL("the second copy opened the shop");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::AlreadyOpen);
        QVERIFY2(error.message().contains(
                     QStringLiteral("This shop is already open in another Kavorlent window")),
            error.what());
    }
    if (end == End::Killed) {
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    } else {
        first.write("\n");
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
    }

    // Once the first copy has ended, the second opens the same shop, with the engine's
    // lock and the mark beside the file itself (beside the name it came by, for a hard link).
    const QString beside = link == Link::HardLink ? second : own;
    AppDatabase::open(second);
    QVERIFY(QFile::exists(beside + QStringLiteral("/default-open")));
    AppDatabase::close();
    QVERIFY(QFile::exists(beside + QStringLiteral("/default-lock")));
    if (link == Link::File) {
        QVERIFY(!QFile::exists(linked + QStringLiteral("/default-lock")));
        QVERIFY(!QFile::exists(linked + QStringLiteral("/default-open")));
    }
    // The first copy's name of the shop opens again, its mark taken over when it was killed.
    AppDatabase::open(linkedFirst ? linked : own);
    AppDatabase::close();
}

// A link whose shop is away (a disk not connected) gets no new empty shop at its end.
void TestLinkedStore::linkToNothingIsRefused()
{
    QTemporaryDir root;
    const QString away = root.filePath(QStringLiteral("a/Documents"));
    const QString linked = root.filePath(QStringLiteral("b/Documents"));
    QVERIFY(QDir().mkpath(away));
    QVERIFY(QDir().mkpath(linked));
    QVERIFY(QFile::link(away + QStringLiteral("/default"), linked + QStringLiteral("/default")));
    try {
        AppDatabase::open(linked);
        AppDatabase::close();
        QFAIL("a shop was made at the end of the link");
    } catch (const StoreError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("is a link to %1/default, which does "
                                                         "not exist")
                                              .arg(away)),
            error.what());
    }
    QVERIFY(QDir(away).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(!AppDatabase::instance());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(qEnvironmentVariable(childVariable));
    TestLinkedStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linkedstore.moc"

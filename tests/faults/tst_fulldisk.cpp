// The disk fills up under the shop: while the store is first made, and in the middle
// of the day's writes. Every refused change says that the disk is full, saves nothing
// of itself, and the store works again once there is room.
//
// The disk is a small tmpfs mounted in a mount table of this test's own, so nothing
// stays mounted whatever happens to the test. That needs root (as CI runs); others
// skip.
#include "appdatabase.h"
#include "schemas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace kavorlent;

namespace {

bool privateMountTable = false;

// Before any thread starts: a copy of the mount table that only this process sees.
void leaveSharedMounts()
{
    privateMountTable = geteuid() == 0 && unshare(CLONE_NEWNS) == 0
        && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallDisk(const QString &folder, int kibibytes)
{
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + 'k';
    return mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData())
        == 0;
}

qint64 available(const QString &folder)
{
    QStorageInfo volume(folder);
    volume.refresh();
    return volume.bytesAvailable();
}

// Takes all the room of the disk but for about `room` bytes.
void fillDisk(const QString &folder, qint64 room)
{
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::Append));
    const QByteArray chunk(4096, 'f');
    while (available(folder) > room) {
        if (filler.write(chunk) != chunk.size() || !filler.flush())
            break;
    }
}

void emptyDisk(const QString &folder)
{
    QFile::remove(folder + QStringLiteral("/filler"));
}

// The engine's lock file is mapped: its pages are given room before the disk
// fills, as a running program's would long have.
void reserveLockFile(const QString &store)
{
    const int fd = ::open(QFile::encodeName(store + QStringLiteral("-lock")).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    QCOMPARE(posix_fallocate(fd, 0, lseek(fd, 0, SEEK_END)), 0);
    ::close(fd);
}

void expectDiskFull(const StoreError &error)
{
    QCOMPARE(error.kind(), StoreError::Kind::Full);
    QVERIFY2(error.message().contains(QStringLiteral("The disk is full")), error.what());
    QVERIFY2(
        error.message().contains(QStringLiteral("nothing of this change was saved")), error.what());
}

Product productWithPicture(int number)
{
    Product product;
    product.name = QStringLiteral("Product %1").arg(number);
    product.barCode = QString::number(6130000000 + number);
    product.picture = QString(48 * 1024, QLatin1Char('A' + number % 26));
    product.quantity = number;
    return product;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storeMadeOnAFullDisk();
    void markOnAFullDisk();
    void markOnAFullDisk_data();
    void writesOnAFullDisk();

private:
    QTemporaryDir m_mountPoint;
    QString m_disk;
};

void TestFullDisk::init()
{
    if (!privateMountTable)
        QSKIP("needs root for a small file system of its own");
    m_disk = m_mountPoint.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(m_disk));
    QVERIFY2(mountSmallDisk(m_disk, 2048), "tmpfs could not be mounted");
}

void TestFullDisk::cleanup()
{
    AppDatabase::close();
    if (!m_disk.isEmpty())
        umount2(QFile::encodeName(m_disk).constData(), MNT_DETACH);
}

// The first start on a disk with little room: a clean refusal, never a crash, until
// there is room enough.
void TestFullDisk::storeMadeOnAFullDisk()
{
    const QString store = m_disk + QStringLiteral("/default");
    AppDatabase::open(m_disk);
    AppDatabase::close();
    reserveLockFile(store);

    bool opened = false;
    int refused = 0;
    for (qint64 room = 0; room <= 512 * 1024 && !opened; room += 8 * 1024) {
        QFile::remove(store);
        fillDisk(m_disk, room);
        try {
            AppDatabase::open(m_disk);
            opened = true;
        } catch (const StoreError &error) {
            // Refused at its mark, its file, or its first write.
            QCOMPARE(error.kind(), StoreError::Kind::Full);
            QVERIFY2(error.message().contains(QStringLiteral("The disk is full")), error.what());
            ++refused;
        }
        AppDatabase::close();
        emptyDisk(m_disk);
    }
    QVERIFY(refused > 0);
    QVERIFY(opened);
    AppDatabase &db = AppDatabase::open(m_disk);
    QCOMPARE(db.products().count(), 0);
}

// A copy that cannot make its mark that the shop is open does not open the shop: a
// second copy could not tell that it is open, and both would write it. A mark left by a
// crashed copy cannot be taken over on a full disk either, and the shopkeeper must hear
// that the disk is full, not that the shop is open elsewhere.
void TestFullDisk::markOnAFullDisk_data()
{
    QTest::addColumn<bool>("crashedCopysMark");
    QTest::newRow("no mark") << false;
    QTest::newRow("a crashed copy's mark") << true;
}

void TestFullDisk::markOnAFullDisk()
{
    QFETCH(bool, crashedCopysMark);
    const QString store = m_disk + QStringLiteral("/default");
    const QString markPath = store + QStringLiteral("-open");
    AppDatabase::open(m_disk);
    AppDatabase::close();
    reserveLockFile(store);
    const QByteArray before = [&] {
        QFile file(store);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QByteArray crashedMark;
    if (crashedCopysMark) {
        QProcess crashed;
        crashed.start(QStringLiteral("true"), {});
        QVERIFY(crashed.waitForStarted());
        const qint64 gone = crashed.processId();
        QVERIFY(crashed.waitForFinished());
        crashedMark = QByteArray::number(gone) + "\nkavorlent\n"
            + QSysInfo::machineHostName().toUtf8() + "\n";
        QFile mark(markPath);
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.write(crashedMark);
    }
    fillDisk(m_disk, 0);
    try {
        AppDatabase::open(m_disk);
        QFAIL("the shop was opened without its mark");
    } catch (const StoreError &error) {
        QCOMPARE(error.kind(), StoreError::Kind::Full);
        QVERIFY2(error.message().contains(QStringLiteral("could not make the mark")), error.what());
    }
    QVERIFY(!AppDatabase::instance());
    QFile mark(markPath);
    QCOMPARE(mark.exists(), crashedCopysMark);
    if (crashedCopysMark) {
        QVERIFY(mark.open(QIODevice::ReadOnly));
        QCOMPARE(mark.readAll(), crashedMark);
    }
    QFile file(store);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    emptyDisk(m_disk);
    QCOMPARE(AppDatabase::open(m_disk).products().count(), 0);
}

void TestFullDisk::writesOnAFullDisk()
{
    AppDatabase &db = AppDatabase::open(m_disk);
    reserveLockFile(m_disk + QStringLiteral("/default"));
    for (int i = 0; i < 3; ++i) {
        Product product = productWithPicture(i);
        db.write([&] { db.products().put(product); });
    }
    fillDisk(m_disk, 512 * 1024);

    int saved = 3;
    bool refused = false;
    for (int i = saved; i < 100 && !refused; ++i) {
        Product product = productWithPicture(i);
        try {
            db.write([&] { db.products().put(product); });
            ++saved;
        } catch (const StoreError &error) {
            expectDiskFull(error);
            refused = true;
        }
    }
    QVERIFY(refused);
    QCOMPARE(db.products().count(), saved);
    QCOMPARE(db.products().get(saved)->picture, productWithPicture(saved - 1).picture);
    QVERIFY(!db.products().get(saved + 1));

    // With room again, the next change is saved and nothing before it was lost.
    emptyDisk(m_disk);
    Product next = productWithPicture(500);
    db.write([&] { db.products().put(next); });
    AppDatabase::close();
    AppDatabase &again = AppDatabase::open(m_disk);
    QCOMPARE(again.products().count(), saved + 1);
    QCOMPARE(again.products().get(1)->name, QStringLiteral("Product 0"));
}

int main(int argc, char *argv[])
{
    leaveSharedMounts();
    QCoreApplication app(argc, argv);
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fulldisk.moc"

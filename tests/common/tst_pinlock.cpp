#include "pinlock/pinlock.h"
#include "preferences.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using kavorlent::PinLock;
using kavorlent::ProtectedContentLock;

class TestPinLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nothingUnlocksWithoutAPin();
    void choosingRefusesBadPins_data();
    void choosingRefusesBadPins();
    void chosenPinIsStoredOnlyAsAHash();
    void verifyPin();
    void unreadableStoredHashRefuses();
    void rightPinWhoseUnlockCannotBeStored();
    void choosingAPinThatCannotBeStored();
    void eachLockRaisesTheSignal();

private:
    PinLock *lock = nullptr;
};

void TestPinLock::init()
{
    kavorlent::test::temporaryHome();
    auto settings = kavorlent::preferences();
    settings->clear();
    settings->sync();
    lock = PinLock::instance();
}

void TestPinLock::nothingUnlocksWithoutAPin()
{
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
    for (const char *pin : {"", "0000", "1234"})
        QVERIFY(!lock->verifyPin(QString::fromLatin1(pin)));
    QVERIFY(!kavorlent::preferences()->contains(QStringLiteral("app_pin_verified")));
}

void TestPinLock::choosingRefusesBadPins_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<PinLock::ChoiceResult>("result");
    QTest::newRow("three digits") << "123" << "123" << PinLock::NotFourDigits;
    QTest::newRow("five digits") << "12345" << "12345" << PinLock::NotFourDigits;
    QTest::newRow("letter") << "12a4" << "12a4" << PinLock::NotFourDigits;
    QTest::newRow("empty") << "" << "" << PinLock::NotFourDigits;
    QTest::newRow("Arabic-Indic digits") << "١٢٣٤" << "١٢٣٤" << PinLock::NotFourDigits;
    QTest::newRow("typed differently") << "1234" << "1243" << PinLock::PinsDiffer;
}

void TestPinLock::choosingRefusesBadPins()
{
    QFETCH(QString, pin);
    QFETCH(QString, repeat);
    QFETCH(PinLock::ChoiceResult, result);
    QCOMPARE(lock->choosePin(pin, repeat), result);
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::chosenPinIsStoredOnlyAsAHash()
{
    QSignalSpy configured(lock, &PinLock::pinConfiguredChanged);
    QCOMPARE(lock->choosePin(QStringLiteral("8086"), QStringLiteral("8086")), PinLock::PinChosen);
    QCOMPARE(configured.count(), 1);
    QVERIFY(lock->isPinConfigured());
    QVERIFY(lock->readPinVerified());

    auto settings = kavorlent::preferences();
    QFile file(settings->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("app_pin_hash="));
    QVERIFY(stored.contains("pbkdf2-sha256:100000:"));
    QVERIFY(!stored.contains("8086"));

    // The first PIN cannot be replaced from the program.
    QCOMPARE(lock->choosePin(QStringLiteral("1111"), QStringLiteral("1111")), PinLock::NotSaved);
    QVERIFY(!lock->verifyPin(QStringLiteral("1111")));
}

void TestPinLock::verifyPin()
{
    QCOMPARE(lock->choosePin(QStringLiteral("4321"), QStringLiteral("4321")), PinLock::PinChosen);
    QVERIFY(lock->clearPinVerified());
    QVERIFY(!lock->readPinVerified());

    for (const char *wrong : {"", "432", "4322", "43210", "1234"}) {
        QVERIFY2(!lock->verifyPin(QString::fromLatin1(wrong)), wrong);
        QVERIFY(!lock->readPinVerified());
    }
    QVERIFY(lock->verifyPin(QStringLiteral("4321")));
    QVERIFY(lock->readPinVerified());
    // A new handle on the file, as the next run would open, still finds it unlocked.
    QVERIFY(kavorlent::preferences()->value(QStringLiteral("app_pin_verified")).toBool());
}

void TestPinLock::unreadableStoredHashRefuses()
{
    auto settings = kavorlent::preferences();
    for (const char *stored : {"1234", "pbkdf2-sha256:x:y:z", "pbkdf2-sha256:1000::", "md5:1:AA==:AA=="}) {
        settings->setValue(QStringLiteral("app_pin_hash"), QString::fromLatin1(stored));
        settings->sync();
        QVERIFY2(!lock->verifyPin(QStringLiteral("1234")), stored);
    }
}

void TestPinLock::rightPinWhoseUnlockCannotBeStored()
{
    QCOMPARE(lock->choosePin(QStringLiteral("1357"), QStringLiteral("1357")), PinLock::PinChosen);
    QVERIFY(lock->clearPinVerified());
    const QFileInfo file(kavorlent::preferences()->fileName());
    const QFile::Permissions filePermissions = QFile::permissions(file.filePath());
    const QFile::Permissions folderPermissions = QFile::permissions(file.path());
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(file.path(), folderPermissions);
        QFile::setPermissions(file.filePath(), filePermissions);
    });
    QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::ReadUser);
    QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    if (QFile(file.filePath()).open(QIODevice::ReadWrite))
        QSKIP("this user writes read-only files (root): the preferences cannot be made unwritable");

    QCOMPARE(lock->checkPin(QStringLiteral("1358")), PinLock::PinWrong);
    // The right PIN is not called wrong when only the unlocked flag could not be stored.
    QCOMPARE(lock->checkPin(QStringLiteral("1357")), PinLock::PinNotSaved);
    QVERIFY(!lock->verifyPin(QStringLiteral("1357")));
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::choosingAPinThatCannotBeStored()
{
    const QFileInfo file(kavorlent::preferences()->fileName());
    QVERIFY(QDir().mkpath(file.path()));
    const QFile::Permissions folderPermissions = QFile::permissions(file.path());
    const auto restore = qScopeGuard([&] { QFile::setPermissions(file.path(), folderPermissions); });
    QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    if (QFile(file.path() + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        QSKIP("this user writes into read-only folders (root): the preferences cannot be made unwritable");

    QCOMPARE(lock->choosePin(QStringLiteral("2580"), QStringLiteral("2580")), PinLock::NotSaved);
    // Nothing unsaved passes for a chosen PIN or an unlock.
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::eachLockRaisesTheSignal()
{
    QCOMPARE(lock->choosePin(QStringLiteral("2468"), QStringLiteral("2468")), PinLock::PinChosen);
    ProtectedContentLock *signal = ProtectedContentLock::instance();
    QSignalSpy raised(signal, &ProtectedContentLock::raised);
    QSignalSpy changed(signal, &ProtectedContentLock::valueChanged);

    lock->lockProtectedContent();
    QVERIFY(!lock->readPinVerified());
    QVERIFY(signal->value());
    QTest::qWait(30);
    lock->lockProtectedContent(); // within the pulse of the first
    QCOMPARE(raised.count(), 2);
    QTRY_VERIFY(!signal->value());
    QCOMPARE(changed.count(), 2); // true once, back to false once
}

QTEST_GUILESS_MAIN(TestPinLock)
#include "tst_pinlock.moc"

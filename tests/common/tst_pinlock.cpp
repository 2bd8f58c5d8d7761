/*
 * Checks choosing and verifying a PIN, the growing wait after wrong ones, and what holds when the
 * settings file cannot be written. What has to outlast a run is kept in the preferences under the
 * app_pin_ keys, and the tests read or set those directly to play a restart or a file changed by
 * hand. Choosing a PIN also unlocks, so a test that needs the locked state calls
 * clearPinVerified() first. Waits are worked out from Clock, which the tests move by hand instead
 * of sleeping.
 */
#include "clock.h"
#include "filescannotgrow.h"
#include "jsontranslator.h"
#include "pinlock/pinlock.h"
#include "preferences.h"
#include "testhome.h"
#include "translations.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <memory>

using kavorlent::Clock;
using kavorlent::DateTime;
using kavorlent::PinLock;
using kavorlent::ProtectedContentLock;
using kavorlent::test::FilesCannotGrow;

namespace {

// Tests that move the time count from this one instant, so the expected seconds come out exact.
const DateTime start = DateTime::fromMSecsSinceEpoch(1767225600000); // 2026-01-01 00:00 UTC

// Reads the file itself and not a settings object, so it shows what has reached the disk. A file
// that cannot be opened gives a null string, in which no key is found.
QString storedText()
{
    QFile file(kavorlent::preferences()->fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPinLock : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingUnlocksWithoutAPin();
    void choosingRefusesBadPins_data();
    void choosingRefusesBadPins();
    void chosenPinIsStoredOnlyAsAHash();
    void verifyPin();
    void unreadableStoredHashRefuses_data();
    void unreadableStoredHashRefuses();
    void rightPinWhoseUnlockCannotBeStored();
    void choosingAPinThatCannotBeStored();
    void eachLockRaisesTheSignal();
    void lockThatCannotBeSavedHoldsForTheRun();
    void waitGrowsWithWrongPins_data();
    void waitGrowsWithWrongPins();
    void wrongPinsSlowGuessingDown();
    void waitNeverOutlastsItsLength_data();
    void waitNeverOutlastsItsLength();
    void missCountStopsAtTheLargest();
    void waitIsToldInMinutesOrSeconds_data();
    void waitIsToldInMinutesOrSeconds();

private:
    // Made anew for each test, as at a start of the program.
    std::unique_ptr<PinLock> lock;
};

void TestPinLock::init()
{
    // Has to come before preferences() is first asked for, so that clear() empties a file in the
    // temporary home and not the settings of whoever runs the test.
    kavorlent::test::temporaryHome();
    auto settings = kavorlent::preferences();
    settings->clear();
    // Puts the emptied settings on disk before the lock is made, so that it starts from them.
    settings->sync();
    lock = std::make_unique<PinLock>(nullptr);
}

// init() leaves the clock alone, so a time fixed by one test would otherwise carry over to the
// next.
void TestPinLock::cleanup()
{
    Clock::setFixedNow(std::nullopt);
}

void TestPinLock::nothingUnlocksWithoutAPin()
{
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
    for (const char *pin : { "", "0000", "1234" })
        QVERIFY(!lock->verifyPin(QString::fromLatin1(pin)));
    // A refused PIN leaves the key absent, not merely false.
    QVERIFY(!kavorlent::preferences()->contains(QStringLiteral("app_pin_verified")));
}

void TestPinLock::choosingRefusesBadPins_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<PinLock::ChoiceResult>("result");
    // Both entries are the same in the rows about the form of a PIN, so the result cannot come
    // from the comparison of the two.
    QTest::newRow("three digits") << "123"
                                  << "123" << PinLock::NotFourDigits;
    QTest::newRow("five digits") << "12345"
                                 << "12345" << PinLock::NotFourDigits;
    QTest::newRow("letter") << "12a4"
                            << "12a4" << PinLock::NotFourDigits;
    QTest::newRow("empty") << ""
                           << "" << PinLock::NotFourDigits;
    // Four characters that Unicode, and so QChar::isDigit(), counts as digits. The check has to
    // accept only 0 to 9.
    QTest::newRow("Arabic-Indic digits") << "١٢٣٤"
                                         << "١٢٣٤" << PinLock::NotFourDigits;
    QTest::newRow("typed differently") << "1234"
                                       << "1243" << PinLock::PinsDiffer;
}

void TestPinLock::choosingRefusesBadPins()
{
    QFETCH(QString, pin);
    QFETCH(QString, repeat);
    QFETCH(PinLock::ChoiceResult, result);
    QCOMPARE(lock->choosePin(pin, repeat), result);
    // A refused choice must neither store a PIN nor unlock, whatever the reason for refusing it.
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::chosenPinIsStoredOnlyAsAHash()
{
    QSignalSpy configured(lock.get(), &PinLock::pinConfiguredChanged);
    QCOMPARE(lock->choosePin(QStringLiteral("8086"), QStringLiteral("8086")), PinLock::PinChosen);
    QCOMPARE(configured.count(), 1);
    QVERIFY(lock->isPinConfigured());
    QVERIFY(lock->readPinVerified());

    auto settings = kavorlent::preferences();
    QFile file(settings->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched, so a PIN written under any key would be found.
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains("app_pin_hash="));
    QVERIFY(stored.contains("pbkdf2-sha256:100000:"));
    QVERIFY(!stored.contains("8086"));

    // The first PIN cannot be replaced from the program.
    QCOMPARE(lock->choosePin(QStringLiteral("1111"), QStringLiteral("1111")), PinLock::NotSaved);
    // Besides being refused, the second choice must not have replaced the stored hash.
    QVERIFY(!lock->verifyPin(QStringLiteral("1111")));
}

void TestPinLock::verifyPin()
{
    QCOMPARE(lock->choosePin(QStringLiteral("4321"), QStringLiteral("4321")), PinLock::PinChosen);
    // choosePin() leaves the content unlocked. Without locking it here, readPinVerified() would be
    // true before a single PIN had been checked.
    QVERIFY(lock->clearPinVerified());
    QVERIFY(!lock->readPinVerified());

    Clock::setFixedNow(start);
    // Includes the right PIN cut short and the right PIN with a digit added, so a comparison of
    // the beginning alone would be caught. A wait applies from the third miss on, and moving the
    // clock by the longest one makes sure that each entry is really compared and not just put off.
    for (const char *wrong : { "", "432", "4322", "43210", "1234" }) {
        QVERIFY2(!lock->verifyPin(QString::fromLatin1(wrong)), wrong);
        QVERIFY(!lock->readPinVerified());
        // Each miss waits its turn first.
        Clock::setFixedNow(Clock::now().addSecs(PinLock::longestWaitSeconds));
    }
    QVERIFY(lock->verifyPin(QStringLiteral("4321")));
    QVERIFY(lock->readPinVerified());
    // A new handle on the file, as the next run would open, still finds it unlocked.
    QVERIFY(kavorlent::preferences()->value(QStringLiteral("app_pin_verified")).toBool());
}

void TestPinLock::unreadableStoredHashRefuses_data()
{
    // A readable value has four parts joined by colons: scheme, rounds, salt and key, the last two
    // in Base64. With these two good parts at hand, a row below can be wrong in one place only.
    const QString salt = QString::fromLatin1(QByteArray(16, 's').toBase64());
    const QString key = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    QTest::addColumn<QString>("stored");
    // A null string, which the test takes as "do not write the key at all".
    QTest::newRow("absent") << QString();
    QTest::newRow("the PIN itself") << "1234";
    QTest::newRow("not numbers") << "pbkdf2-sha256:x:y:z";
    QTest::newRow("no salt, no key") << "pbkdf2-sha256:1000::";
    QTest::newRow("other scheme") << "md5:1:AA==:AA==";
    QTest::newRow("salt not Base64") << "pbkdf2-sha256:1000:s@lt!:" + key;
    // AA== is good Base64 for a single byte, so only the length of the key is wrong.
    QTest::newRow("key too short") << "pbkdf2-sha256:1000:" + salt + ":AA==";
    QTest::newRow("no rounds") << "pbkdf2-sha256:0:" + salt + ":" + key;
    // Would hold the window for minutes at each check.
    QTest::newRow("rounds beyond reason") << "pbkdf2-sha256:2000000000:" + salt + ":" + key;
}

void TestPinLock::unreadableStoredHashRefuses()
{
    QFETCH(QString, stored);
    auto settings = kavorlent::preferences();
    // Tests for null and not for empty, so that only the "absent" row leaves the key out.
    if (!stored.isNull())
        settings->setValue(QStringLiteral("app_pin_hash"), stored);
    // Set by hand beside it, the flag does not unlock without a PIN behind it.
    settings->setValue(QStringLiteral("app_pin_verified"), true);
    settings->sync();
    // The lock was made in init(), before these values were written, so it has to look at the
    // stored values when asked and not keep what it found at its start.
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
    QVERIFY(!lock->verifyPin(QStringLiteral("1234")));
    QCOMPARE(lock->secondsToWait(), 0);

    // The owner chooses a PIN as at the first use, and it works.
    QCOMPARE(lock->choosePin(QStringLiteral("1234"), QStringLiteral("1234")), PinLock::PinChosen);
    QVERIFY(lock->isPinConfigured());
    QVERIFY(lock->readPinVerified());
    // Locks again, so that the last check has to unlock by comparing with the newly stored hash.
    QVERIFY(lock->clearPinVerified());
    QVERIFY(lock->verifyPin(QStringLiteral("1234")));
}

void TestPinLock::rightPinWhoseUnlockCannotBeStored()
{
    QCOMPARE(lock->choosePin(QStringLiteral("1357"), QStringLiteral("1357")), PinLock::PinChosen);
    QVERIFY(lock->clearPinVerified());
    // Writes that would make a file grow fail from here to the end of the function. The PIN is
    // stored before this, so there is a good hash to compare with.
    FilesCannotGrow full;
    if (!full.isActive())
        QSKIP("this system cannot stop a file from growing");

    // Each ignoreMessage() covers one message and fails the test if that message does not come, so
    // every attempt below that should warn needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not record a wrong PIN"));
    // A miss that cannot be counted is still answered as a wrong PIN.
    QCOMPARE(lock->checkPin(QStringLiteral("1358")), PinLock::PinWrong);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write"));
    // The right PIN is not called wrong when only the unlocked flag could not be stored.
    QCOMPARE(lock->checkPin(QStringLiteral("1357")), PinLock::PinNotSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write"));
    // verifyPin() answers only yes or no, so the unlock that could not be stored comes out as
    // false here.
    QVERIFY(!lock->verifyPin(QStringLiteral("1357")));
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::choosingAPinThatCannotBeStored()
{
    FilesCannotGrow full;
    if (!full.isActive())
        QSKIP("this system cannot stop a file from growing");

    // Growth is blocked from the start this time, and the emptied file has no room for a hash.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not store the new PIN"));
    QCOMPARE(lock->choosePin(QStringLiteral("2580"), QStringLiteral("2580")), PinLock::NotSaved);
    // Nothing unsaved passes for a chosen PIN or an unlock.
    QVERIFY(!lock->isPinConfigured());
    QVERIFY(!lock->readPinVerified());
}

void TestPinLock::eachLockRaisesTheSignal()
{
    QCOMPARE(lock->choosePin(QStringLiteral("2468"), QStringLiteral("2468")), PinLock::PinChosen);
    ProtectedContentLock *signal = ProtectedContentLock::instance();
    // The two spies tell each lock apart from each change of the value: raised() comes with every
    // lock, valueChanged() only when the value flips.
    QSignalSpy raised(signal, &ProtectedContentLock::raised);
    QSignalSpy changed(signal, &ProtectedContentLock::valueChanged);

    lock->lockProtectedContent();
    QVERIFY(!lock->readPinVerified());
    QVERIFY(signal->value());
    // Short enough for the value to be still true when the second lock comes, which is the case
    // under test.
    QTest::qWait(30);
    lock->lockProtectedContent(); // within the pulse of the first
    // A listener on raised() hears both locks, while one that follows the value sees a single
    // pulse.
    QCOMPARE(raised.count(), 2);
    // The value falls back by itself a little later, so this keeps the event loop running and asks
    // again until it has.
    QTRY_VERIFY(!signal->value());
    QCOMPARE(changed.count(), 2); // true once, back to false once
}

void TestPinLock::lockThatCannotBeSavedHoldsForTheRun()
{
    QCOMPARE(lock->choosePin(QStringLiteral("1593"), QStringLiteral("1593")), PinLock::PinChosen);
    {
        // Lives only in this block, so that files can grow again for the saves further down.
        FilesCannotGrow full;
        if (!full.isActive())
            QSKIP("this system cannot stop a file from growing");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not write"));
        // The false return says that the lock was not stored, not that the content stayed open.
        QVERIFY(!lock->lockProtectedContent());
    }
    // The file still says unlocked, yet nothing shown later in this run believes it.
    QVERIFY(kavorlent::preferences()->value(QStringLiteral("app_pin_verified")).toBool());
    QVERIFY(!lock->readPinVerified());
    // Asked a second time because the first reading must not use up the hold that is kept in
    // memory.
    QVERIFY(!lock->readPinVerified());

    // The right PIN, saved, unlocks again; a later lock is saved as usual.
    QCOMPARE(lock->checkPin(QStringLiteral("1593")), PinLock::PinVerified);
    QVERIFY(lock->readPinVerified());
    QVERIFY(lock->lockProtectedContent());
    QVERIFY(!lock->readPinVerified());
    QVERIFY(!kavorlent::preferences()->value(QStringLiteral("app_pin_verified")).toBool());
}

void TestPinLock::waitGrowsWithWrongPins_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("seconds");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("below none") << -4 << 0;
    // Negative counts are taken as no misses. Subtracting from this one would overflow an int, so
    // it has to be caught before any arithmetic.
    QTest::newRow("the smallest count") << INT_MIN << 0;
    QTest::newRow("two") << 2 << 0;
    // The third miss costs 30 s and each further one doubles that: the ninth gives 30 * 2^6 = 1920
    // s. The tenth would give 3840 s and is cut to 3600 s.
    QTest::newRow("three") << 3 << 30;
    QTest::newRow("four") << 4 << 60;
    QTest::newRow("nine") << 9 << 1920;
    QTest::newRow("ten, the longest") << 10 << 3600;
    // Doubled without a stop, the wait would no longer fit an int at the 30th miss, so large
    // counts have to reach the limit without being multiplied out.
    QTest::newRow("a thousand") << 1000 << 3600;
    QTest::newRow("the largest count") << INT_MAX << 3600;
}

void TestPinLock::waitGrowsWithWrongPins()
{
    QFETCH(int, failures);
    QFETCH(int, seconds);
    QCOMPARE(PinLock::waitAfterFailures(failures), seconds);
}

void TestPinLock::wrongPinsSlowGuessingDown()
{
    QCOMPARE(lock->choosePin(QStringLiteral("7410"), QStringLiteral("7410")), PinLock::PinChosen);
    QVERIFY(lock->clearPinVerified());
    Clock::setFixedNow(start);

    // freeAttempts includes the miss that starts the first wait: with 3, two misses cost nothing
    // and the one after the loop brings 30 s.
    for (int miss = 0; miss < PinLock::freeAttempts - 1; ++miss) {
        QCOMPARE(lock->checkPin(QStringLiteral("0000")), PinLock::PinWrong);
        QCOMPARE(lock->secondsToWait(), 0);
    }
    QCOMPARE(lock->checkPin(QStringLiteral("0001")), PinLock::PinWrong);
    QCOMPARE(lock->secondsToWait(), 30);

    // During the wait not even the right PIN is looked at, and the wait does not grow.
    QCOMPARE(lock->checkPin(QStringLiteral("7410")), PinLock::PinWaiting);
    QVERIFY(!lock->readPinVerified());
    // Half a second is left and is rounded up to 1, so 0 is told only once a PIN will be looked at
    // again.
    Clock::setFixedNow(start.addMicroseconds(29500000));
    QCOMPARE(lock->secondsToWait(), 1);
    Clock::setFixedNow(start.addSecs(30));
    QCOMPARE(lock->secondsToWait(), 0);
    // The fourth miss falls at start + 30 s and doubles the wait, which therefore ends at start +
    // 90 s.
    QCOMPARE(lock->checkPin(QStringLiteral("0002")), PinLock::PinWrong);
    QCOMPARE(lock->secondsToWait(), 60);

    // Kept in the file across a restart.
    QVERIFY(storedText().contains(QStringLiteral("app_pin_failures=4")));
    // A new object has only the stored values to go by, as after a restart. The count of 4 in them
    // also shows that the try made during the wait was not counted.
    lock = std::make_unique<PinLock>(nullptr);
    QCOMPARE(lock->secondsToWait(), 60);
    // A clock set back a day waits the one wait, not the day.
    Clock::setFixedNow(start.addSecs(-86400));
    QCOMPARE(lock->secondsToWait(), 60);

    Clock::setFixedNow(start.addSecs(90));
    QCOMPARE(lock->checkPin(QStringLiteral("7410")), PinLock::PinVerified);
    QVERIFY(lock->readPinVerified());
    // The right PIN starts the count again.
    QVERIFY(!storedText().contains(QStringLiteral("app_pin_failures")));
    // With the old count kept, this would be the fifth miss and cost 120 s. Counted as the first,
    // it costs nothing.
    QCOMPARE(lock->checkPin(QStringLiteral("0003")), PinLock::PinWrong);
    QCOMPARE(lock->secondsToWait(), 0);
}

// The clock moved after the miss, or the miss time written ahead by hand: the wait
// ends at most its own length from now.
void TestPinLock::waitNeverOutlastsItsLength_data()
{
    QTest::addColumn<qint64>("missedAtSeconds"); // from `start`, when the clock reads `start`
    QTest::addColumn<int>("waitNow");
    QTest::newRow("a miss just now") << qint64(0) << 30;
    // Taken as stored, this miss would leave 10 + 30 = 40 s to wait; the limit brings it back to
    // 30 s.
    QTest::newRow("the clock ran ahead 10 s, then was corrected") << qint64(10) << 30;
    QTest::newRow("a miss dated a day ahead") << qint64(86400) << 30;
    QTest::newRow("a miss dated years ahead") << qint64(86400) * 365 * 30 << 30;
    // The miss lies 20 s back, so 30 - 20 = 10 s are left.
    QTest::newRow("the clock moved forward 20 s since") << qint64(-20) << 10;
    QTest::newRow("the clock moved forward a day since") << qint64(-86400) << 0;
}

void TestPinLock::waitNeverOutlastsItsLength()
{
    QFETCH(qint64, missedAtSeconds);
    QFETCH(int, waitNow);
    QCOMPARE(lock->choosePin(QStringLiteral("7410"), QStringLiteral("7410")), PinLock::PinChosen);
    QVERIFY(lock->clearPinVerified());
    auto settings = kavorlent::preferences();
    // The smallest count that brings a wait, which makes the full length 30 s in every row.
    settings->setValue(QStringLiteral("app_pin_failures"), PinLock::freeAttempts);
    // Stored in milliseconds. Thirty years are 946080000000 of them, far beyond an int, and
    // missedAtSeconds as a qint64 keeps the product in range.
    settings->setValue(
        QStringLiteral("app_pin_failed_at"), start.toMSecsSinceEpoch() + missedAtSeconds * 1000);
    settings->sync();

    Clock::setFixedNow(start);
    QCOMPARE(lock->secondsToWait(), waitNow);
    if (waitNow > 0)
        QCOMPARE(lock->checkPin(QStringLiteral("7410")), PinLock::PinWaiting);
    // Asked again later, the wait has gone down with the clock, not stayed whole.
    Clock::setFixedNow(start.addSecs(waitNow / 2));
    // For 30 s this asks after 15 s and expects 15 s. A miss dated a day ahead would give the full
    // 30 s at each asking if only the stored date counted, so the lock has to remember when it
    // first met that date.
    QCOMPARE(lock->secondsToWait(), waitNow - waitNow / 2);
    Clock::setFixedNow(start.addSecs(waitNow));
    QCOMPARE(lock->secondsToWait(), 0);
    // The refused try during the wait has not made it longer: at its end the right PIN is accepted
    // at once.
    QCOMPARE(lock->checkPin(QStringLiteral("7410")), PinLock::PinVerified);
}

void TestPinLock::missCountStopsAtTheLargest()
{
    QCOMPARE(lock->choosePin(QStringLiteral("7410"), QStringLiteral("7410")), PinLock::PinChosen);
    auto settings = kavorlent::preferences();
    // Only the count is written, without a time of the miss, so no wait is running and the next
    // PIN is really compared.
    settings->setValue(QStringLiteral("app_pin_failures"), INT_MAX);
    settings->sync();
    Clock::setFixedNow(start);
    QCOMPARE(lock->checkPin(QStringLiteral("0000")), PinLock::PinWrong);
    // Adding one more would overflow, and a negative count would mean no wait at all, so the count
    // has to stay where it is.
    QCOMPARE(settings->value(QStringLiteral("app_pin_failures")).toInt(), INT_MAX);
    QCOMPARE(lock->secondsToWait(), PinLock::longestWaitSeconds);
}

void TestPinLock::waitIsToldInMinutesOrSeconds_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    const QString english = QStringLiteral("Too many wrong PINs. Try again in %1.");
    QTest::newRow("1 s") << "en" << 1 << english.arg("1 s");
    QTest::newRow("28 s") << "en" << 28 << english.arg("28 s");
    QTest::newRow("59 s") << "en" << 59 << english.arg("59 s");
    // From 60 s on the wait is told in minutes, below that in seconds.
    QTest::newRow("60 s") << "en" << 60 << english.arg("1 min");
    // Minutes rounded up: never less than the wait.
    QTest::newRow("61 s") << "en" << 61 << english.arg("2 min");
    // 1919 s are 31 min 59 s, told as 32 min.
    QTest::newRow("1919 s") << "en" << 1919 << english.arg("32 min");
    QTest::newRow("the longest") << "en" << PinLock::longestWaitSeconds << english.arg("60 min");
    QTest::newRow("fr, seconds") << "fr" << 28
                                 << QStringLiteral(
                                        "Trop de codes PIN erronés. Réessayez dans 28 s.");
    QTest::newRow("fr, minutes") << "fr" << 1919
                                 << QStringLiteral(
                                        "Trop de codes PIN erronés. Réessayez dans 32 min.");
    // The unit is a word of its own in Arabic, so it has to be translated along with the sentence
    // around it.
    QTest::newRow("ar, seconds") << "ar" << 28
                                 << QStringLiteral(
                                        "محاولات خاطئة كثيرة. أعد المحاولة بعد 28 ثانية.");
    QTest::newRow("ar, minutes") << "ar" << 1919
                                 << QStringLiteral(
                                        "محاولات خاطئة كثيرة. أعد المحاولة بعد 32 دقيقة.");
}

void TestPinLock::waitIsToldInMinutesOrSeconds()
{
    QFETCH(QString, language);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    kavorlent::JsonTranslator translator;
    QVERIFY(translator.loadFile(kavorlent::Translations::translationFile(language)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // A failing QCOMPARE returns from the function, so the removal is left to a guard. Declared
    // after the translator, it runs before the translator is destroyed.
    const auto removing = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    // The text is looked up at the time of the call, so the translator has to be installed by
    // then.
    QCOMPARE(PinLock::waitText(seconds), text);
}

// An application object without a window system is enough here, and it carries the event loop that
// qWait() and QTRY_VERIFY() run.
QTEST_GUILESS_MAIN(TestPinLock)
#include "tst_pinlock.moc"

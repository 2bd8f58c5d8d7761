/*
 * Exercises WorkerProvider against a real temporary store with a fixed clock: workers, attendance,
 * cashier sessions, the texts shown for them, and what happens when a write, a read or a stored
 * record fails. Each test builds a provider, drives it through its calls, then compares its held
 * lists and row maps with what a second provider or a direct query reads from the store. Time
 * moves only when a test sets the clock, so every duration and window is exact. Records must be
 * stored before a provider is made if it is to show them without a further load.
 */
#include "appdatabase.h"
#include "clock.h"
#include "queries.h"
#include "rawstore.h"
#include "readsrefused.h"
#include "temporarydatabase.h"
#include "testhome.h"
#include "workerprovider.h"
#include "workertexts.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using namespace kavorlent;

namespace {

// 10:00 local time on a January day, away from any daylight-saving change.
DateTime at(int hour, int minute = 0, int second = 0, int day = 15)
{
    return DateTime::fromLocal(QDate(2024, 1, day), QTime(hour, minute, second));
}

// Builds a worker that is not stored yet. The join date comes from the fixed clock, so two workers
// built without moving the clock share it, and the store refuses the second one; tests that add
// several workers step the clock in between.
Worker newWorker(const QString &name, bool active = true, bool cashier = false)
{
    Worker worker;
    worker.name = name;
    worker.phoneNumber = QStringLiteral("0550 00 00 00");
    worker.address = QStringLiteral("Main street");
    worker.hourlyRate = 12.5;
    worker.joinDate = Clock::now();
    worker.isActive = active;
    worker.canBeCashier = cashier;
    return worker;
}

// Reduces row maps to their names so that content and order are compared at once. A row without a
// name still adds an empty string, so it cannot slip past a comparison.
QStringList names(const QVariantList &rows)
{
    QStringList result;
    for (const QVariant &row : rows)
        result << row.toMap().value(QStringLiteral("name")).toString();
    return result;
}

} // namespace

// Qt Test runs init() and cleanup() around every test and every data row, so no records pass from
// one case to the next. A slot ending in _data fills the table for the test of the same name.
class TestWorkerProvider : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmpty();
    void workedHours_data();
    void workedHours();
    void texts_data();
    void texts();
    void signOutStoresWholeMinutes();
    void presentAndAbsentCounts();
    void todayWindowIncludesBothMidnights();
    void shiftLeftOpenOverMidnight();
    void signInCandidates();
    void cashierCandidates();
    void duplicateSignInTimeIsRefusedWithMessage();
    void duplicateJoinDateIsRefusedWithMessage();
    void updateKeepsIdAndJoinDate();
    void rateBeyondCentsIsRefused();
    void toggleActiveStoresTheFlag();
    void nonCashierSessionIsRefusedWithMessage();
    void sessionRowsAndDurations();
    void failedWritesPutTheRecordBack();
    void storedWriteWithAFailedReloadIsDone_data();
    void storedWriteWithAFailedReloadIsDone();
    void recordsWithoutWorkerAreLeftOut();
    void damagedRateIsCounted();
    void damagedAttendanceAndSessionsAreCounted();

private:
    // A provider over the current store, made after the records it should read.
    std::unique_ptr<WorkerProvider> provider();
    // Finds the record the holder itself keeps, which signIn() and startSession() take, rather
    // than the copy a test passed to addWorker(). Null when no name matches.
    WorkerProvider::WorkerPtr heldWorker(WorkerProvider &holder, const QString &name);

    // Held by pointer so that each test gets a new store and cleanup() can close it at a chosen
    // moment.
    std::unique_ptr<TemporaryDatabase> m_database;
};

void TestWorkerProvider::init()
{
    test::temporaryHome();
    // Fixed at 10:00 on the 15th before any record exists; join dates taken from the clock are
    // later compared with exactly this value.
    Clock::setFixedNow(at(10));
    m_database = std::make_unique<TemporaryDatabase>();
}

void TestWorkerProvider::cleanup()
{
    // Providers are locals of the tests, so they are already gone when the store is taken down
    // here.
    m_database.reset();
    Clock::setFixedNow(std::nullopt);
}

std::unique_ptr<WorkerProvider> TestWorkerProvider::provider()
{
    // The provider fills its lists without a load call from the test, so it sees the records
    // stored up to this point; a second one therefore serves as an independent reading of the
    // store.
    return std::make_unique<WorkerProvider>();
}

WorkerProvider::WorkerPtr TestWorkerProvider::heldWorker(
    WorkerProvider &holder, const QString &name)
{
    // Takes the first match, so a test that looks workers up this way must give them distinct
    // names.
    for (const auto &worker : holder.workers()) {
        if (worker->name == name)
            return worker;
    }
    return nullptr;
}

// An empty store must give empty lists and zero figures, not an error; with no workers there is
// nobody to be absent either.
void TestWorkerProvider::startsEmpty()
{
    const auto holder = provider();
    QVERIFY(holder->workers().empty());
    QVERIFY(holder->todayAttendance().empty());
    QVERIFY(holder->activeSessions().empty());
    QVERIFY(holder->sessions().empty());
    QCOMPARE(holder->presentTodayCount(), 0);
    QCOMPARE(holder->absentTodayCount(), 0);
    QCOMPARE(holder->totalHoursToday(), 0.0);
}

void TestWorkerProvider::workedHours_data()
{
    QTest::addColumn<DateTime>("signIn");
    QTest::addColumn<DateTime>("signOut");
    QTest::addColumn<double>("hours");
    // Hours are counted from whole minutes: 59 seconds hold no whole minute and give 0.0, while 90
    // minutes give 90 / 60 = 1.5.
    QTest::newRow("59 seconds") << at(10) << at(10, 0, 59) << 0.0;
    QTest::newRow("90 minutes") << at(10) << at(11, 30) << 1.5;
    // 8:00:00 to 16:29:59 is 8 h 29 min 59 s, that is 509 whole minutes; the last 59 seconds are
    // dropped, not rounded up to 510.
    QTest::newRow("509 whole minutes") << at(8) << at(16, 29, 59) << 509 / 60.0;
    // 59.999999 seconds must still count as no minute, which shows that the cut is made at
    // microsecond precision.
    QTest::newRow("one microsecond short of a minute")
        << at(10) << at(10, 1).addMicroseconds(-1) << 0.0;
    // The dates count as well as the times of day: 22:00 on the 15th to 6:00 on the 16th is 8
    // hours, not a negative span.
    QTest::newRow("across midnight") << at(22, 0, 0, 15) << at(6, 0, 0, 16) << 8.0;
}

void TestWorkerProvider::workedHours()
{
    QFETCH(DateTime, signIn);
    QFETCH(DateTime, signOut);
    QFETCH(double, hours);
    QCOMPARE(WorkerProvider::workedHours(signIn, signOut), hours);
}

// The formatting calls run here, while the table is built; texts() merely compares the finished
// strings.
void TestWorkerProvider::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // durationText() takes microseconds, so a minute is 60 times the microseconds in a second.
    const qint64 minute = 60 * microsecondsPerSecond;
    QTest::newRow("no duration") << workertexts::durationText(0) << "0:00";
    // 125 minutes split into 2 hours and 5 minutes, and the minutes are padded to two digits.
    QTest::newRow("2 h 5 min") << workertexts::durationText(125 * minute) << "2:05";
    // Hours run on past a day: 26 * 60 minutes give 26:00, not 2:00.
    QTest::newRow("hours are not wrapped")
        << workertexts::durationText(26 * 60 * minute) << "26:00";
    QTest::newRow("seconds are dropped")
        << workertexts::durationText((26 * 60 + 5) * minute + 59 * microsecondsPerSecond)
        << "26:05";
    QTest::newRow("money") << workertexts::dollarText(12.5) << "$12.50";
    QTest::newRow("no money") << workertexts::dollarText(0.0) << "$0.00";
    QTest::newRow("hours") << workertexts::hoursText(7.5) << "7.5";
    QTest::newRow("open record") << workertexts::hoursText(0.0) << "0.0";
    QTest::newRow("time") << workertexts::timeText(at(8, 5)) << "08:05";
}

void TestWorkerProvider::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Follows one shift from sign-in to sign-out, then checks the stored record through a second
// provider, so that values merely held in memory cannot satisfy the test.
void TestWorkerProvider::signOutStoresWholeMinutes()
{
    auto holder = provider();
    Worker worker = newWorker(QStringLiteral("amina"));
    QVERIFY(holder->addWorker(worker));

    Clock::setFixedNow(at(8));
    // A note of two blanks is a deliberate edge case: it is stored untrimmed, and the row below
    // reports it as a note.
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("amina")), QStringLiteral("  ")));
    QCOMPARE(holder->todayAttendance().size(), size_t(1));
    // An open record carries 0.0 hours; the figure is set at sign-out.
    QCOMPARE(holder->todayAttendance().front()->totalHours, 0.0);

    Clock::setFixedNow(at(16, 29, 59));
    // Created after the sign-in, so the count covers the sign-out alone: one write must lead to
    // one reload.
    QSignalSpy reloaded(holder.get(), &WorkerProvider::todayAttendanceChanged);
    QVERIFY(holder->signOut(*holder->todayAttendance().front()));
    QCOMPARE(reloaded.count(), 1);

    // What the store now holds, read by a fresh holder.
    const auto fresh = provider();
    QCOMPARE(fresh->todayAttendance().size(), size_t(1));
    const WorkerAttendance &stored = *fresh->todayAttendance().front();
    QCOMPARE(stored.totalHours, 509 / 60.0);
    QCOMPARE(stored.signOutTime, std::optional<DateTime>(at(16, 29, 59)));
    QCOMPARE(stored.notes, std::optional<QString>(QStringLiteral("  ")));
    QCOMPARE(stored.worker.value()->name, QStringLiteral("amina"));

    const QVariantMap row = fresh->attendanceRows().front().toMap();
    QCOMPARE(row.value("signInText").toString(), QStringLiteral("08:00"));
    QCOMPARE(row.value("signOutText").toString(), QStringLiteral("16:29"));
    // 509 / 60 is about 8.483, which one decimal shows as 8.5, while the stored value keeps its
    // full precision. The time texts drop the seconds, so 16:29:59 reads 16:29.
    QCOMPARE(row.value("hoursText").toString(), QStringLiteral("8.5"));
    QCOMPARE(row.value("isOpen").toBool(), false);
    QCOMPARE(row.value("hasNotes").toBool(), true);
    QCOMPARE(fresh->totalHoursToday(), 509 / 60.0);
}

// Present counts open records of the day, absent counts workers with no record that day, so a
// worker who has come and gone is in neither figure.
void TestWorkerProvider::presentAndAbsentCounts()
{
    auto holder = provider();
    for (const auto &[name, active] : { std::pair { "done", true }, std::pair { "onshift", true },
             std::pair { "away", true }, std::pair { "inactive", false } }) {
        Worker worker = newWorker(QString::fromLatin1(name), active);
        Clock::setFixedNow(Clock::now().addSecs(1)); // join dates are unique
        QVERIFY(holder->addWorker(worker));
    }
    // The clock goes back from just after 10:00 to 8:00; sign-in does not compare the time with
    // the worker's join date.
    Clock::setFixedNow(at(8));
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("done")), std::nullopt));
    Clock::setFixedNow(at(8, 30));
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("onshift")), std::nullopt));
    Clock::setFixedNow(at(9, 30));
    // The list runs from the earliest sign-in, so the front is the 8:00 record of "done", not the
    // 8:30 one of "onshift". Closing it at 9:30 gives the 1.5 hours checked below.
    QVERIFY(holder->signOut(*holder->todayAttendance().front()));

    // Signed in and out: neither present nor absent. Inactive without a record: absent.
    QCOMPARE(holder->presentTodayCount(), 1);
    // "away" and "inactive" have no record, hence 2.
    QCOMPARE(holder->absentTodayCount(), 2);
    QCOMPARE(holder->totalHoursToday(), 1.5);

    // Signing in again the same day adds a second record and makes the worker present.
    Clock::setFixedNow(at(10));
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("done")), std::nullopt));
    QCOMPARE(holder->todayAttendance().size(), size_t(3));
    // "onshift" and the second record of "done" are open. The absent figure stays at 2 because
    // "done" already had a record.
    QCOMPARE(holder->presentTodayCount(), 2);
    QCOMPARE(holder->absentTodayCount(), 2);
}

// The day's window is closed at both ends: a sign-in at exactly the next midnight still belongs to
// the day before it.
void TestWorkerProvider::todayWindowIncludesBothMidnights()
{
    auto holder = provider();
    Worker worker = newWorker(QStringLiteral("night"));
    QVERIFY(holder->addWorker(worker));
    const auto held = heldWorker(*holder, QStringLiteral("night"));

    const DateTime midnight = DateTime::fromLocal(QDate(2024, 1, 15), QTime(0, 0));
    // The four times are 23:59:59.999999 on the 14th, 0:00 on the 15th, 0:00 on the 16th and one
    // microsecond later. The window of the 15th must keep the middle two and drop the outer ones.
    for (const DateTime time :
        { midnight.addMicroseconds(-1), midnight, midnight.addMicroseconds(microsecondsPerDay),
            midnight.addMicroseconds(microsecondsPerDay + 1) }) {
        Clock::setFixedNow(time);
        // Nothing signs the worker out in between: an earlier open record does not stop a new
        // sign-in.
        QVERIFY(holder->signIn(held, std::nullopt));
    }
    Clock::setFixedNow(at(12));
    // The last sign-in left the clock on the 16th, and the window is worked out when the list is
    // read, so moving the clock back to the 15th needs a new load to take effect.
    holder->loadTodayAttendance();
    QCOMPARE(holder->todayAttendance().size(), size_t(2));
    QCOMPARE(holder->todayAttendance().front()->signInTime, midnight);
    QCOMPARE(
        holder->todayAttendance().back()->signInTime, midnight.addMicroseconds(microsecondsPerDay));
}

// A shift begun on the 15th and never closed drops out of the list once it is read on the 16th,
// which makes the worker available for signing in again although the old record is still open.
void TestWorkerProvider::shiftLeftOpenOverMidnight()
{
    auto holder = provider();
    Worker worker = newWorker(QStringLiteral("late"));
    QVERIFY(holder->addWorker(worker));
    Clock::setFixedNow(at(22, 0, 0, 15));
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("late")), std::nullopt));
    QVERIFY(names(holder->signInCandidates()).isEmpty());

    // The list keeps yesterday's window until it is read again.
    Clock::setFixedNow(at(8, 0, 0, 16));
    QCOMPARE(holder->presentTodayCount(), 1);
    holder->loadTodayAttendance();
    QVERIFY(holder->todayAttendance().empty());
    QCOMPARE(names(holder->signInCandidates()), QStringList { QStringLiteral("late") });
}

// A worker may sign in when active and without an open record in the held list; signing out makes
// them available again, even on the same day.
void TestWorkerProvider::signInCandidates()
{
    auto holder = provider();
    for (const auto &[name, active] :
        { std::pair { "a", true }, std::pair { "b", false }, std::pair { "c", true } }) {
        Worker worker = newWorker(QString::fromLatin1(name), active);
        Clock::setFixedNow(Clock::now().addSecs(1));
        QVERIFY(holder->addWorker(worker));
    }
    QCOMPARE(names(holder->signInCandidates()), (QStringList { "a", "c" }));

    QSignalSpy figures(holder.get(), &WorkerProvider::figuresChanged);
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("c")), std::nullopt));
    // Asks for at least one signal rather than an exact number, because one sign-in may change
    // several figures.
    QVERIFY(figures.count() > 0);
    QCOMPARE(names(holder->signInCandidates()), QStringList { "a" });

    Clock::setFixedNow(Clock::now().addSecs(60));
    QVERIFY(holder->signOut(*holder->todayAttendance().front()));
    QCOMPARE(names(holder->signInCandidates()), (QStringList { "a", "c" }));
}

// Candidates are active workers who may be cashiers and have no running session. "helper" fails on
// the cashier flag and "retired" on the active flag, so each condition is tested by itself.
void TestWorkerProvider::cashierCandidates()
{
    auto holder = provider();
    const struct {
        const char *name;
        bool active;
        bool cashier;
    } workers[] = { { "cashier", true, true }, { "helper", true, false },
        { "retired", false, true }, { "second", true, true } };
    for (const auto &entry : workers) {
        Worker worker = newWorker(QString::fromLatin1(entry.name), entry.active, entry.cashier);
        Clock::setFixedNow(Clock::now().addSecs(1));
        QVERIFY(holder->addWorker(worker));
    }
    QCOMPARE(names(holder->cashierCandidates()), (QStringList { "cashier", "second" }));

    QVERIFY(holder->startSession(heldWorker(*holder, QStringLiteral("cashier"))));
    QCOMPARE(names(holder->cashierCandidates()), QStringList { "second" });

    Clock::setFixedNow(Clock::now().addSecs(60));
    QVERIFY(holder->endSession(*holder->activeSessions().front()));
    QVERIFY(holder->activeSessions().empty());
    // The ended session leaves the active list but stays in the history.
    QCOMPARE(holder->sessions().size(), size_t(1));
    QCOMPARE(names(holder->cashierCandidates()), (QStringList { "cashier", "second" }));
}

void TestWorkerProvider::duplicateSignInTimeIsRefusedWithMessage()
{
    auto holder = provider();
    Worker first = newWorker(QStringLiteral("first"));
    QVERIFY(holder->addWorker(first));
    // One second on, so that the second worker gets a join date of its own; both sign-ins below
    // then fall on this same instant.
    Clock::setFixedNow(Clock::now().addSecs(1));
    Worker second = newWorker(QStringLiteral("second"));
    QVERIFY(holder->addWorker(second));

    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("first")), std::nullopt));
    // Empty before the refused call, so the message checked afterwards can only come from that
    // call.
    QVERIFY(holder->lastError().isEmpty());
    // The same microsecond: the sign-in time index refuses the second record.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^Could not sign in second")));
    QVERIFY(!holder->signIn(heldWorker(*holder, QStringLiteral("second")), std::nullopt));
    QVERIFY(!holder->lastError().isEmpty());
    QVERIFY(holder->lastError().startsWith(QStringLiteral("Could not sign in second")));
    QCOMPARE(holder->todayAttendance().size(), size_t(1));
    QCOMPARE(holder->todayAttendance().front()->worker.value()->name, QStringLiteral("first"));
    // Counts in the store itself, since the held list alone would not show a record that was
    // written in spite of the refusal.
    QCOMPARE(WorkerAttendanceQuery().count(), 1);
}

void TestWorkerProvider::duplicateJoinDateIsRefusedWithMessage()
{
    auto holder = provider();
    Worker first = newWorker(QStringLiteral("first"));
    QVERIFY(holder->addWorker(first));
    // addWorker() writes the new id back into the caller's object.
    QVERIFY(first.id.isAssigned());

    // A new worker object with the stored worker's join date, added or "updated".
    Worker twin = newWorker(QStringLiteral("twin"));
    // The clock has not moved, so the dates are equal already; the assignment keeps the clash
    // explicit should newWorker() change.
    twin.joinDate = first.joinDate;
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^Could not save the worker")));
    // Without an id there is no stored record to replace, so the update amounts to an insert and
    // meets the unique join date. The refusal must leave the id unassigned, or the twin would pass
    // for a stored worker.
    QVERIFY(!holder->updateWorker(twin));
    QVERIFY(!twin.id.isAssigned());
    QVERIFY(holder->lastError().startsWith(QStringLiteral("Could not save the worker")));
    QCOMPARE(names(holder->workerRows()), QStringList { "first" });
    QCOMPARE(Query<Worker>().count(), 1);
}

void TestWorkerProvider::updateKeepsIdAndJoinDate()
{
    auto holder = provider();
    // The form's map has no join date; the provider takes it from the clock, here 10:00.
    holder->addWorker(QVariantMap { { "name", "Salim" }, { "phoneNumber", "" }, { "address", "" },
        { "hourlyRate", 15.0 }, { "canBeCashier", false }, { "isActive", true } });
    QCOMPARE(holder->workers().size(), size_t(1));
    // A copy, because the update below reloads the list and the comparison needs the values from
    // before.
    const Worker stored = *holder->workers().front();
    QCOMPARE(stored.joinDate, at(10));
    QVariantMap row = holder->workerRows().front().toMap();
    QCOMPARE(row.value("hourlyRateText").toString(), QStringLiteral("15.0"));
    QCOMPARE(row.value("hourlyRateMoneyText").toString(), QStringLiteral("$15.00"));
    QCOMPARE(row.value("phoneNumber").toString(), QString());

    // Moves the clock so that an update that stamped the join date anew would show 11:00 instead
    // of 10:00.
    Clock::setFixedNow(at(11));
    row[QStringLiteral("name")] = QStringLiteral("s");
    row[QStringLiteral("canBeCashier")] = true;
    // The row came from workerRows() and carries the worker's id, so this replaces the record; the
    // count of 1 below confirms it.
    holder->updateWorker(row);

    QCOMPARE(Query<Worker>().count(), 1);
    const Worker updated = *holder->workers().front();
    QCOMPARE(updated.id.value(), stored.id.value());
    QCOMPARE(updated.joinDate, at(10));
    QCOMPARE(updated.name, QStringLiteral("s"));
    QVERIFY(updated.canBeCashier);
    // The name is a lower-case "s", so the capital shows that the initial is raised for display.
    QCOMPARE(holder->workerRows().front().toMap().value("initial").toString(), QStringLiteral("S"));
}

void TestWorkerProvider::rateBeyondCentsIsRefused()
{
    // A rate is money: one beyond the cent is refused with the form's message, never rounded.
    auto holder = provider();
    const QVariantMap fields { { "name", "Salim" }, { "phoneNumber", "" }, { "address", "" },
        { "hourlyRate", 15.0 }, { "canBeCashier", false }, { "isActive", true } };
    // 0.004 would round to nothing and 12.345 has a third decimal. The other fields are the ones
    // accepted below with 15.0, so the rate alone causes the refusal.
    for (const double rate : { 0.004, 12.345 }) {
        QVariantMap refused = fields;
        refused[QStringLiteral("hourlyRate")] = rate;
        QTest::ignoreMessage(
            QtWarningMsg, "Please enter an amount with at most two decimals; nothing was saved.");
        QCOMPARE(holder->addWorker(refused), WorkerProvider::Failed);
        QCOMPARE(Query<Worker>().count(), 0);
    }
    QCOMPARE(holder->addWorker(fields), WorkerProvider::Done);
    QVariantMap row = holder->workerRows().front().toMap();
    row[QStringLiteral("hourlyRate")] = 12.345;
    QTest::ignoreMessage(
        QtWarningMsg, "Please enter an amount with at most two decimals; nothing was saved.");
    QCOMPARE(holder->updateWorker(row), WorkerProvider::Failed);
    QCOMPARE(appDatabase().workers().get(holder->workers().front()->id)->hourlyRate, 15.0);
    // 12.34 has no exact binary form, so the check on decimals has to allow for the tiny error of
    // a double and still refuse 12.345.
    row[QStringLiteral("hourlyRate")] = 12.34;
    QCOMPARE(holder->updateWorker(row), WorkerProvider::Done);
    QCOMPARE(appDatabase().workers().get(holder->workers().front()->id)->hourlyRate, 12.34);
}

// Each toggle flips the stored flag and reloads the workers once; the flag is read from the store
// by id, not from the held list.
void TestWorkerProvider::toggleActiveStoresTheFlag()
{
    auto holder = provider();
    Worker worker = newWorker(QStringLiteral("amina"));
    QVERIFY(holder->addWorker(worker));
    QSignalSpy reloaded(holder.get(), &WorkerProvider::workersChanged);
    holder->toggleWorkerActive(worker.id);
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(appDatabase().workers().get(worker.id)->isActive, false);
    QVERIFY(names(holder->signInCandidates()).isEmpty());
    holder->toggleWorkerActive(worker.id);
    QCOMPARE(appDatabase().workers().get(worker.id)->isActive, true);
}

void TestWorkerProvider::nonCashierSessionIsRefusedWithMessage()
{
    auto holder = provider();
    Worker helper = newWorker(QStringLiteral("helper"), true, false);
    QVERIFY(holder->addWorker(helper));
    // The spies show that a refusal comes before any write or reload: neither session list
    // announces a change, and the store holds no session.
    QSignalSpy active(holder.get(), &WorkerProvider::activeSessionsChanged);
    QSignalSpy all(holder.get(), &WorkerProvider::sessionsChanged);
    QTest::ignoreMessage(QtWarningMsg, "helper may not run a cashier session.");
    QVERIFY(!holder->startSession(heldWorker(*holder, QStringLiteral("helper"))));
    QCOMPARE(holder->lastError(), QStringLiteral("helper may not run a cashier session."));
    QCOMPARE(active.count(), 0);
    QCOMPARE(all.count(), 0);
    QCOMPARE(CashierSessionQuery().count(), 0);

    // Nothing checks a cashier's other sessions: two starts give two active sessions.
    Clock::setFixedNow(Clock::now().addSecs(1));
    Worker cashier = newWorker(QStringLiteral("cashier"), true, true);
    QVERIFY(holder->addWorker(cashier));
    QVERIFY(holder->startSession(heldWorker(*holder, QStringLiteral("cashier"))));
    Clock::setFixedNow(Clock::now().addSecs(1));
    QVERIFY(holder->startSession(heldWorker(*holder, QStringLiteral("cashier"))));
    QCOMPARE(holder->activeSessions().size(), size_t(2));
}

// Checks a finished session that spans two days beside a running one, in the history rows and in
// the live duration.
void TestWorkerProvider::sessionRowsAndDurations()
{
    auto holder = provider();
    Worker cashier = newWorker(QStringLiteral("nadia"), true, true);
    QVERIFY(holder->addWorker(cashier));
    const auto held = heldWorker(*holder, QStringLiteral("nadia"));

    // From 8:00 on the 14th to 10:05:30 on the 15th is 26 h 5 min 30 s, shown as 26:05: the hours
    // do not wrap at a day and the seconds are dropped.
    Clock::setFixedNow(at(8, 0, 0, 14));
    QVERIFY(holder->startSession(held));
    Clock::setFixedNow(at(10, 5, 30, 15));
    QVERIFY(holder->endSession(*holder->activeSessions().front()));
    Clock::setFixedNow(at(11));
    QVERIFY(holder->startSession(held));
    Clock::setFixedNow(at(13, 7));

    // Latest start first; the running one shows "-" and 0:00 in the history.
    const QVariantList rows = holder->sessionRows();
    QCOMPARE(rows.size(), 2);
    const QVariantMap running = rows.at(0).toMap();
    const QVariantMap ended = rows.at(1).toMap();
    QCOMPARE(running.value("endText").toString(), QStringLiteral("-"));
    QCOMPARE(running.value("durationText").toString(), QStringLiteral("0:00"));
    QCOMPARE(ended.value("durationText").toString(), QStringLiteral("26:05"));
    QCOMPARE(ended.value("totalSalesText").toString(), QStringLiteral("$0.00"));
    QCOMPARE(ended.value("transactionsText").toString(), QStringLiteral("0"));
    QCOMPARE(ended.value("workerInitial").toString(), QStringLiteral("N"));
    // The live text is measured against the clock: 11:00 to 13:07 gives 2:07, while the history
    // row of the same session stays at 0:00.
    QCOMPARE(holder->activeDurationText(running.value("id").toLongLong()), QStringLiteral("2:07"));

    // With the latest start first, the back of the list is the ended session.
    const CashierSession &stored = *holder->sessions().back();
    QCOMPARE(stored.isActive, false);
    QCOMPARE(stored.totalProfit, 0.0);
    QCOMPARE(stored.endTime, std::optional<DateTime>(at(10, 5, 30, 15)));
}

// Signing out, ending a session and toggling a worker change a held record that the lists show; if
// the write fails, the old values must be back, or the screen would show a change the store does
// not have.
void TestWorkerProvider::failedWritesPutTheRecordBack()
{
    auto holder = provider();
    Worker cashier = newWorker(QStringLiteral("nadia"), true, true);
    QVERIFY(holder->addWorker(cashier));
    const auto held = heldWorker(*holder, QStringLiteral("nadia"));
    QVERIFY(holder->signIn(held, std::nullopt));
    QVERIFY(holder->startSession(held));
    // Kept as pointers to the held records themselves, so the checks below see any change left
    // behind in them.
    const auto attendance = holder->todayAttendance().front();
    const auto session = holder->activeSessions().front();

    // With the store gone every write fails; the held records stay as they were.
    AppDatabase::close();
    // Each failed write logs a warning; they are silenced by category here instead of being
    // announced one by one. The filter holds for the whole process, so it is cleared at the end.
    QLoggingCategory::setFilterRules(QStringLiteral("kavorlent.backoffice.warning=false"));
    // An hour on, so that a sign-out left in place would show 1.0 hours instead of 0.0.
    Clock::setFixedNow(Clock::now().addSecs(3600));
    QVERIFY(!holder->signOut(*attendance));
    QVERIFY(!attendance->signOutTime);
    QCOMPARE(attendance->totalHours, 0.0);
    QVERIFY(!holder->lastError().isEmpty());

    QVERIFY(!holder->endSession(*session));
    QVERIFY(session->isActive);
    QVERIFY(!session->endTime);

    QCOMPARE(holder->toggleWorkerActive(held->id), WorkerProvider::Failed);
    QVERIFY(held->isActive);
    QCOMPARE(holder->presentTodayCount(), 1);
    QCOMPARE(holder->activeSessionRows().size(), 1);
    QLoggingCategory::setFilterRules(QString());
}

void TestWorkerProvider::storedWriteWithAFailedReloadIsDone_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("lists");
    const QStringList workers { "Could not read the workers" };
    const QStringList attendance { "Could not read today's attendance" };
    // A change to a session rereads both the active list and the history, so two warnings are
    // expected, against one for the other writes.
    const QStringList sessions { "Could not read the active sessions",
        "Could not read the sessions" };
    QTest::newRow("add a worker") << "add" << workers;
    QTest::newRow("edit a worker") << "edit" << workers;
    QTest::newRow("deactivate a worker") << "deactivate" << workers;
    QTest::newRow("sign in") << "sign in" << attendance;
    QTest::newRow("sign out") << "sign out" << attendance;
    QTest::newRow("start a session") << "start session" << sessions;
    QTest::newRow("end a session") << "end session" << sessions;
}

// The store takes the write, then the list cannot be read again: the write is done (a form
// closes, so a second Save stores no second worker), and the list says why where its rows
// are; nothing says the write failed.
void TestWorkerProvider::storedWriteWithAFailedReloadIsDone()
{
    QFETCH(QString, write);
    QFETCH(QStringList, lists);
    auto holder = provider();
    Worker cashier = newWorker(QStringLiteral("nadia"), true, true);
    QVERIFY(holder->addWorker(cashier));
    const qint64 id = cashier.id.value();
    // Signing out and ending a session need an open record first, made while the store can still
    // be read.
    if (write == "sign out")
        QCOMPARE(holder->signIn(id, QVariant()), WorkerProvider::Done);
    if (write == "end session")
        QCOMPARE(holder->startSession(id), WorkerProvider::Done);
    QVariantMap fields = holder->workerRows().front().toMap();
    fields[QStringLiteral("name")] = QStringLiteral("samir");
    // A later instant, so that the worker stored by "add" gets a join date different from the
    // first one's 10:00.
    Clock::setFixedNow(at(11));
    // Created after the preparation, so it records only what the write under test announces.
    QSignalSpy told(holder.get(), &WorkerProvider::lastErrorChanged);

    WorkerProvider::WorkerOutcome outcome = WorkerProvider::Failed;
    {
        // Reads are refused for as long as this object lives. The inner block ends its life before
        // the checks below, which have to read the store again.
        const test::StoreReadsRefused refused;
        if (!refused.isActive())
            QSKIP("this store offers a read to every reader");
        for (const QString &list : lists)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + list + ": "));
        if (write == "add") {
            // Without the id, the copied row describes a new worker.
            fields.remove(QStringLiteral("id"));
            outcome = holder->addWorker(fields);
        } else if (write == "edit") {
            outcome = holder->updateWorker(fields);
        } else if (write == "deactivate") {
            outcome = holder->toggleWorkerActive(id);
        } else if (write == "sign in") {
            outcome = holder->signIn(id, QVariant());
        } else if (write == "sign out") {
            // The id comes from the list already held, since the store offers no reads at this
            // point.
            outcome = holder->signOut(holder->todayAttendance().front()->id.value());
        } else if (write == "start session") {
            outcome = holder->startSession(id);
        } else {
            outcome = holder->endSession(holder->activeSessions().front()->id.value());
        }
    }
    QCOMPARE(outcome, WorkerProvider::Done);
    QCOMPARE(holder->lastError(), QString());
    QCOMPARE(told.count(), 0);
    // Picks the error text of the list concerned: workers by their message, attendance as the
    // other case with a single list, otherwise the active sessions, whose text must equal that of
    // the history.
    const QString listError = lists == QStringList { "Could not read the workers" }
        ? holder->workersError()
        : lists.size() == 1 ? holder->attendanceError()
                            : holder->activeSessionsError();
    QVERIFY2(listError.contains("begin reading"), qPrintable(listError));
    if (lists.size() == 2)
        QCOMPARE(holder->sessionsError(), listError);

    // The change is in the store, once.
    if (write == "add") {
        // Exactly 2, "nadia" and "samir": the write was neither lost nor repeated.
        QCOMPARE(Query<Worker>().count(), 2);
    } else if (write == "edit") {
        QCOMPARE(appDatabase().workers().get(id)->name, QStringLiteral("samir"));
    } else if (write == "deactivate") {
        QVERIFY(!appDatabase().workers().get(id)->isActive);
    } else if (write == "sign in") {
        QCOMPARE(Query<WorkerAttendance>().count(), 1);
    } else if (write == "sign out") {
        QVERIFY(appDatabase().attendances().getAll().front().signOutTime.has_value());
    } else if (write == "start session") {
        QCOMPARE(CashierSessionQuery().isActiveEqualTo(true).count(), 1);
    } else {
        QCOMPARE(CashierSessionQuery().isActiveEqualTo(true).count(), 0);
    }
    // The next read shows the list again.
    holder->loadWorkers();
    holder->loadTodayAttendance();
    holder->loadActiveSessions();
    holder->loadSessions();
    QCOMPARE(holder->workersError(), QString());
    QCOMPARE(holder->attendanceError(), QString());
    QCOMPARE(holder->activeSessionsError(), QString());
    QCOMPARE(holder->sessionsError(), QString());
}

// The held lists keep records without a worker, but the row lists skip them, so the size of a held
// list and the number of its rows may differ.
void TestWorkerProvider::recordsWithoutWorkerAreLeftOut()
{
    {
        WorkerAttendance orphan;
        orphan.signInTime = at(9);
        CashierSession session;
        session.startTime = at(9);
        session.isActive = true;
        // Stored directly and before the provider exists, because the provider's own calls always
        // start from a worker.
        appDatabase().write([&] {
            appDatabase().attendances().put(orphan);
            appDatabase().cashierSessions().put(session);
        });
    }
    auto holder = provider();
    Worker worker = newWorker(QStringLiteral("amina"));
    QVERIFY(holder->addWorker(worker));

    QCOMPARE(holder->todayAttendance().size(), size_t(1));
    QVERIFY(holder->attendanceRows().isEmpty());
    QVERIFY(holder->activeSessionRows().isEmpty());
    QVERIFY(holder->sessionRows().isEmpty());
    // Open, so present; but nobody's, so the worker stays absent.
    QCOMPARE(holder->presentTodayCount(), 1);
    QCOMPARE(holder->absentTodayCount(), 1);
}

void TestWorkerProvider::damagedRateIsCounted()
{
    // A rate that is no number is no figure of the shop: the worker's record is damaged, passed
    // over and counted, never shown as "NaN" nor added up.
    Worker damaged = newWorker(QStringLiteral("amina"));
    // Put straight into the store, past the provider's check on rates, to stand for a record that
    // is already there.
    damaged.hourlyRate = std::numeric_limits<double>::quiet_NaN();
    Worker sound = newWorker(QStringLiteral("karim"));
    // Both workers were stamped by the same fixed clock; one microsecond keeps the join dates
    // unique.
    sound.joinDate = sound.joinDate.addMicroseconds(1);
    appDatabase().write([&] {
        appDatabase().workers().put(damaged);
        appDatabase().workers().put(sound);
    });

    const auto holder = provider();
    // A damaged record is not a failed read: the error text stays empty and the count alone
    // reports it.
    QCOMPARE(holder->workersError(), QString());
    QCOMPARE(names(holder->workerRows()), QStringList { QStringLiteral("karim") });
    QCOMPARE(holder->workersUnreadable(), 1);
}

namespace {

// The counterpart of names() for attendance and session rows, which carry the worker's name under
// another key.
QStringList workerNames(const QVariantList &rows)
{
    QStringList result;
    for (const QVariant &row : rows)
        result << row.toMap().value(QStringLiteral("workerName")).toString();
    return result;
}

} // namespace

// An attendance record whose own bytes are damaged, and sessions of a worker whose record is:
// each list shows the others, and counts what it passed over.
void TestWorkerProvider::damagedAttendanceAndSessionsAreCounted()
{
    auto holder = provider();
    for (const char *name : { "amina", "karim", "yacine" }) {
        Worker worker = newWorker(QString::fromLatin1(name), true, true);
        QVERIFY(holder->addWorker(worker));
        Clock::setFixedNow(Clock::now().addSecs(60));
    }
    // This note stands in no other record, so damaging its text hits amina's attendance and leaves
    // her worker record readable.
    QVERIFY(
        holder->signIn(heldWorker(*holder, QStringLiteral("amina")), QStringLiteral("Late bus")));
    Clock::setFixedNow(Clock::now().addSecs(60));
    QVERIFY(holder->signIn(heldWorker(*holder, QStringLiteral("karim")), std::nullopt));
    for (const char *name : { "karim", "yacine" }) {
        Clock::setFixedNow(Clock::now().addSecs(60));
        QVERIFY(holder->startSession(heldWorker(*holder, QString::fromLatin1(name))));
    }
    // The provider is released before the store's file is altered, and a new one then reads the
    // damaged bytes.
    holder.reset();
    test::StoredTextDamages damages;
    QCOMPARE(damages.damage(appDatabase().filePath(), QStringLiteral("Late bus")), 1);
    // A name may be stored in more than one place, so any number above zero will do.
    QVERIFY(damages.damage(appDatabase().filePath(), QStringLiteral("yacine")) > 0);
    // Runs on every way out of the test, including an early return from a failed check, and so
    // before cleanup() takes the store down.
    const auto repair = qScopeGuard([&] { damages.repairAll(); });

    holder = provider();
    QCOMPARE(holder->attendanceError(), QString());
    QCOMPARE(workerNames(holder->attendanceRows()), QStringList { QStringLiteral("karim") });
    QCOMPARE(holder->attendanceUnreadable(), 1);
    QCOMPARE(holder->sessionsError(), QString());
    QCOMPARE(workerNames(holder->sessionRows()), QStringList { QStringLiteral("karim") });
    // The session's own bytes are intact; it is counted because its worker, yacine, cannot be
    // read.
    QCOMPARE(holder->sessionsUnreadable(), 1);
    QCOMPARE(holder->activeSessionsError(), QString());
    QCOMPARE(workerNames(holder->activeSessionRows()), QStringList { QStringLiteral("karim") });
    QCOMPARE(holder->activeSessionsUnreadable(), 1);
    // Only yacine's worker record is damaged; amina lost an attendance record, not her own.
    QCOMPARE(holder->workersUnreadable(), 1);
}

// Runs on a core application without a GUI, which suffices since no test creates a window. The moc
// file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestWorkerProvider)
#include "tst_workerprovider.moc"

/*
 * Keeps the workers, today's attendance and the cashier sessions in memory, with rows made for the
 * pages, and writes their changes to the store. A page's call names a record by id or brings a map
 * of fields; it is matched against the held records, stored in one transaction, and followed by a
 * reload of the lists it touches, even when the store refused it. m_lastError carries the result
 * of the latest action: beginWrite empties it, refuse and reportFailure fill it, and the reloads
 * after a write leave it alone. The figures and candidate lists are worked out from the held
 * records, without a new query for attendance or sessions.
 */
#include "workerprovider.h"

#include "appdatabase.h"
#include "backofficelog.h"
#include "clock.h"
#include "lasterror.h"
#include "numbertext.h"
#include "queries.h"
#include "shopbounds.h"
#include "shortmessage.h"
#include "storeerror.h"
#include "workertexts.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace kavorlent {

namespace {

// Gives every record an object of its own on the heap, so that a pointer taken from a held list
// stays good after a reload has replaced that list.
template<class R> std::vector<std::shared_ptr<R>> shared(QList<R> records)
{
    std::vector<std::shared_ptr<R>> held;
    held.reserve(size_t(records.size()));
    for (R &record : records)
        held.push_back(std::make_shared<R>(std::move(record)));
    return held;
}

// The first character of a name in capitals (a whole character, not half of a pair).
QString initialOf(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A high surrogate is taken together with the unit after it; one that stands alone at the end
    // of the name is taken as it is.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

// The keys name, phoneNumber, address, hourlyRate, canBeCashier and isActive are the ones
// fillWorker reads back, and updateWorker looks for id, so a renamed key has to change there too.
QVariantMap workerRow(const Worker &worker)
{
    return {
        { QStringLiteral("id"), worker.id.value() },
        { QStringLiteral("name"), worker.name },
        { QStringLiteral("initial"), initialOf(worker.name) },
        { QStringLiteral("phoneNumber"), worker.phoneNumber },
        { QStringLiteral("address"), worker.address },
        { QStringLiteral("joinDateText"), workertexts::dateText(worker.joinDate) },
        { QStringLiteral("hourlyRate"), worker.hourlyRate },
        { QStringLiteral("hourlyRateText"), moneyText(worker.hourlyRate) },
        { QStringLiteral("hourlyRateMoneyText"), workertexts::dollarText(worker.hourlyRate) },
        { QStringLiteral("isActive"), worker.isActive },
        { QStringLiteral("canBeCashier"), worker.canBeCashier },
    };
}

// An open record shows "-" as its end and the hours stored so far, which signIn sets to 0.
// hasNotes tells a record without notes from one whose notes are empty, since both give "" under
// notes.
QVariantMap attendanceRow(const WorkerAttendance &attendance, const Worker &worker)
{
    const bool open = !attendance.signOutTime.has_value();
    return {
        { QStringLiteral("id"), attendance.id.value() },
        { QStringLiteral("workerId"), worker.id.value() },
        { QStringLiteral("workerName"), worker.name },
        { QStringLiteral("workerInitial"), initialOf(worker.name) },
        { QStringLiteral("signInText"), workertexts::timeText(attendance.signInTime) },
        { QStringLiteral("signOutText"),
            open ? QStringLiteral("-") : workertexts::timeText(*attendance.signOutTime) },
        { QStringLiteral("hoursText"), workertexts::hoursText(attendance.totalHours) },
        { QStringLiteral("isOpen"), open },
        { QStringLiteral("hasNotes"), attendance.notes.has_value() },
        { QStringLiteral("notes"), attendance.notes.value_or(QString()) },
    };
}

QVariantMap sessionRow(const CashierSession &session, const Worker &worker)
{
    // A session without an end gets the length 0 here; the running time of an active one comes
    // from activeDurationText.
    const qint64 length = session.endTime
        ? session.endTime->microsecondsSinceEpoch() - session.startTime.microsecondsSinceEpoch()
        : 0;
    return {
        { QStringLiteral("id"), session.id.value() },
        { QStringLiteral("workerId"), worker.id.value() },
        { QStringLiteral("workerName"), worker.name },
        { QStringLiteral("workerInitial"), initialOf(worker.name) },
        { QStringLiteral("startText"), workertexts::dateTimeText(session.startTime) },
        { QStringLiteral("endText"),
            session.endTime ? workertexts::dateTimeText(*session.endTime) : QStringLiteral("-") },
        { QStringLiteral("durationText"), workertexts::durationText(length) },
        { QStringLiteral("totalSalesText"), workertexts::dollarText(session.totalSales) },
        { QStringLiteral("transactionsText"), QString::number(session.totalTransactions) },
        { QStringLiteral("isActive"), session.isActive },
    };
}

// What a load of attendance records or sessions keeps: the records read, the rows of those
// whose worker link yields a worker (the others are left out), and in `unreadable` how many
// were passed over, their own record or their worker's damaged. Gives how many of the records
// were damaged themselves.
template<class R, class MakeRow>
int holdLinkedRows(ReadableRecords<R> found, MakeRow makeRow, std::vector<std::shared_ptr<R>> &held,
    QVariantList &rows, int &unreadable)
{
    // Only the list is moved out of `found`; its count of damaged records is still read below.
    auto records = shared(std::move(found.records));
    int passedOver = found.unreadable;
    QVariantList made;
    for (const auto &record : records) {
        if (const auto worker = record->worker.readableTarget(passedOver))
            made.append(makeRow(*record, *worker));
    }
    // The results are handed over last and together. If reading a worker throws in the loop above,
    // the held records, rows and count stay as they were and still match each other.
    held = std::move(records);
    rows = std::move(made);
    unreadable = passedOver;
    // Differs from `unreadable` when workers are damaged: with one damaged record and one sound
    // record whose worker is damaged, `unreadable` is 2 and this is 1. The candidate lists need
    // the smaller number, because a damaged worker is not offered in any case.
    return found.unreadable;
}

} // namespace

WorkerProvider::WorkerProvider(QObject *parent)
    : QObject(parent)
{
    // The one place a failure is told: as it happens, so a page opened later does not
    // show it again. Before the first loads, so a failed start-up read is told too. As
    // every refused write of the program is told: "Error: " and why.
    connect(this, &WorkerProvider::lastErrorChanged, this, [this] {
        // Emptying the error in beginWrite uses the same signal, and must not bring up a bare
        // "Error: ".
        if (!m_lastError.isEmpty())
            ShortMessage::instance()->show(tr("Error: ") + m_lastError);
    });
    loadWorkers();
    loadTodayAttendance();
    loadActiveSessions();
    loadSessions();
}

WorkerProvider::~WorkerProvider() = default;

// Whole minutes count and the seconds left over are dropped by the integer division: from 08:00:00
// to 16:45:59 is 525 minutes, which gives 8.75 hours.
double WorkerProvider::workedHours(DateTime signIn, DateTime signOut)
{
    const qint64 minutes = (signOut.microsecondsSinceEpoch() - signIn.microsecondsSinceEpoch())
        / (60 * microsecondsPerSecond);
    return double(minutes) / 60.0;
}

// Joins what was attempted and the reason into one message, such as "Could not sign out: " and the
// store's words, and sends it the same way as a refusal decided in this class.
void WorkerProvider::reportFailure(const QString &what, const std::exception &error)
{
    refuse(what + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

// Logs the message and makes it the last error; the connection made in the constructor then shows
// it to the user.
void WorkerProvider::refuse(const QString &message)
{
    qCWarning(lcBackoffice).noquote() << message;
    replaceLastError(this, m_lastError, message, &WorkerProvider::lastErrorChanged);
}

// Drops the error of an earlier action, so that a message standing afterwards belongs to this one.
// The entry points call it before looking up the record and the write methods call it again;
// nothing has been refused in between, so the second call loses nothing.
void WorkerProvider::beginWrite()
{
    replaceLastError(this, m_lastError, QString(), &WorkerProvider::lastErrorChanged);
}

// Loads

QString WorkerProvider::readOrReason(const QString &what, const std::function<void()> &read)
{
    // Gives "" after a good read and the bare reason after a failed one. The loads keep this as
    // the error of their list, so the next good read clears it.
    try {
        read();
        return {};
    } catch (const std::exception &error) {
        // After a write the list tells it where its rows are; lastError stays the write's.
        if (m_listsOnly)
            qCWarning(lcBackoffice).noquote() << what + QStringLiteral(": ") + error.what();
        else
            reportFailure(what, error);
        return QString::fromUtf8(error.what());
    }
}

void WorkerProvider::reloadLists(std::initializer_list<void (WorkerProvider::*)()> loads)
{
    // Puts the flag back to its earlier value on leaving, also by an exception. While it is set, a
    // failed read goes to the log and to its list's own error: if saving a worker and the reload
    // after it both fail, m_lastError still says why the save failed.
    const QScopedValueRollback quiet(m_listsOnly, true);
    for (const auto load : loads)
        (this->*load)();
}

void WorkerProvider::loadWorkers()
{
    // Rows are built aside and the members replaced after the last step that can throw, so a
    // failed read leaves the former list in place with m_workersError set beside it.
    m_workersError = readOrReason(QStringLiteral("Could not read the workers"), [this] {
        auto found = Query<Worker>().findReadable();
        auto workers = shared(std::move(found.records));
        QVariantList rows;
        for (const auto &worker : workers)
            rows.append(workerRow(*worker));
        m_workers = std::move(workers);
        m_workerRows = std::move(rows);
        m_workersUnreadable = found.unreadable;
    });
    // Sent after a failed read too, because the error text has changed. The figures and the
    // cashier candidates are told as well, since both are worked out from m_workers.
    emit workersChanged();
    emit figuresChanged();
    emit cashierCandidatesChanged();
}

void WorkerProvider::loadTodayAttendance()
{
    const DateTime now = Clock::now();
    // Midnight by the local calendar, turned back into a point in time for the query.
    const DateTime start = DateTime::fromLocal(now.toLocalTime().date(), QTime(0, 0));
    // 24 hours on, which on a day of a daylight-saving change is not the next midnight.
    const DateTime end = start.addMicroseconds(microsecondsPerDay);
    m_attendanceError
        = readOrReason(QStringLiteral("Could not read today's attendance"), [&, this] {
              // The returned count is kept apart from m_attendanceUnreadable because
              // signInCandidates offers nobody while an attendance record itself is damaged, but
              // is not held up by a damaged worker.
              m_attendanceRecordsUnreadable = holdLinkedRows(
                  WorkerAttendanceQuery().signInTimeBetween(start, end).findReadable(),
                  attendanceRow, m_todayAttendance, m_attendanceRows, m_attendanceUnreadable);
          });
    emit todayAttendanceChanged();
    emit figuresChanged();
}

void WorkerProvider::loadActiveSessions()
{
    m_activeSessionsError
        = readOrReason(QStringLiteral("Could not read the active sessions"), [this] {
              // As with attendance, the number of damaged sessions is kept by itself for
              // cashierCandidates.
              m_activeSessionRecordsUnreadable = holdLinkedRows(
                  CashierSessionQuery().isActiveEqualTo(true).findReadable(), sessionRow,
                  m_activeSessions, m_activeSessionRows, m_activeSessionsUnreadable);
          });
    emit activeSessionsChanged();
    emit cashierCandidatesChanged();
}

void WorkerProvider::loadSessions()
{
    m_sessionsError = readOrReason(QStringLiteral("Could not read the sessions"), [this] {
        // Takes running and ended sessions alike, newest start first. The returned count is not
        // kept, as no candidate list is drawn from this history.
        holdLinkedRows(CashierSessionQuery().sortByStartTimeDesc().findReadable(), sessionRow,
            m_sessions, m_sessionRows, m_sessionsUnreadable);
    });
    emit sessionsChanged();
}

// Writes

namespace {

// Runs one write transaction. When the store refuses it, undo() puts the held
// record back and the failure is reported; gives whether the write was stored.
bool storeOrUndo(const std::function<void()> &write, const std::function<void()> &undo,
    const std::function<void(const std::exception &)> &report)
{
    // The undo comes before the report, so whoever hears of the failure already finds the held
    // record with its old values. An exception thrown by the write function itself, such as the
    // rate check in addWorker, takes this path as well.
    try {
        appDatabase().write(write);
        return true;
    } catch (const std::exception &error) {
        undo();
        report(error);
        return false;
    }
}

} // namespace

bool WorkerProvider::addWorker(Worker &worker)
{
    beginWrite();
    const bool stored = storeOrUndo(
        [&] {
            // Checked inside the write so that the refusal is reported like a failure of the
            // store, with "Could not save the worker" in front. The format 'f' with no decimals
            // prints the limit in full instead of with an exponent.
            if (!isShopAmount(worker.hourlyRate))
                throw StoreError(QStringLiteral("An hourly rate must be between 0 and %1.")
                                     .arg(QString::number(maximumAmount, 'f', 0)));
            appDatabase().workers().put(worker);
        },
        [] {},
        [this](const std::exception &error) {
            reportFailure(QStringLiteral("Could not save the worker"), error);
        });
    // Runs whether or not the write was stored, so the pages show what the store holds now.
    reloadLists({ &WorkerProvider::loadWorkers });
    return stored;
}

bool WorkerProvider::updateWorker(Worker &worker)
{
    // The same put serves both cases: a worker that carries the id of a stored record replaces
    // that record, so the caller must have set the id.
    return addWorker(worker);
}

bool WorkerProvider::signIn(const WorkerPtr &worker, const std::optional<QString> &notes)
{
    beginWrite();
    WorkerAttendance attendance;
    attendance.signInTime = Clock::now();
    attendance.notes = notes;
    attendance.totalHours = 0.0;
    const bool stored = storeOrUndo(
        [&] {
            // The attendance is put first and its link to the worker saved after it, both in one
            // transaction, so that a failure of the link does not leave an attendance without a
            // worker behind.
            appDatabase().attendances().put(attendance);
            attendance.worker.setValue(worker);
            attendance.worker.save();
        },
        [] {},
        [&](const std::exception &error) {
            reportFailure(
                QStringLiteral("Could not sign in %1").arg(worker ? worker->name : QString()),
                error);
        });
    reloadLists({ &WorkerProvider::loadTodayAttendance });
    return stored;
}

bool WorkerProvider::signOut(WorkerAttendance &attendance)
{
    beginWrite();
    // The held record is changed in place before the write, so its old values are kept here for
    // the undo.
    const auto signedOutBefore = attendance.signOutTime;
    const double hoursBefore = attendance.totalHours;
    // Read once, so that the stored end and the hours computed from it agree.
    const DateTime now = Clock::now();
    attendance.signOutTime = now;
    attendance.totalHours = workedHours(attendance.signInTime, now);
    const bool stored = storeOrUndo([&] { appDatabase().attendances().put(attendance); },
        [&] {
            attendance.signOutTime = signedOutBefore;
            attendance.totalHours = hoursBefore;
        },
        [this](const std::exception &error) {
            reportFailure(QStringLiteral("Could not sign out"), error);
        });
    // The reload can free `attendance`, which the page's call passes as a reference into
    // m_todayAttendance. Nothing may use it after this line.
    reloadLists({ &WorkerProvider::loadTodayAttendance });
    return stored;
}

bool WorkerProvider::startSession(const WorkerPtr &worker)
{
    beginWrite();
    // Refuses a missing worker too, which is why the code below may use worker->name unchecked.
    // Nothing has been written at this point, so no list is reloaded.
    if (!worker || !worker->canBeCashier) {
        refuse(QStringLiteral("%1 may not run a cashier session.")
                   .arg(worker ? worker->name : QStringLiteral("This worker")));
        return false;
    }
    CashierSession session;
    session.startTime = Clock::now();
    session.isActive = true;
    session.totalSales = 0.0;
    session.totalProfit = 0.0;
    session.totalTransactions = 0;
    const bool stored = storeOrUndo(
        [&] {
            // Session first, then its link, in one transaction, as in signIn.
            appDatabase().cashierSessions().put(session);
            session.worker.setValue(worker);
            session.worker.save();
        },
        [] {},
        [&](const std::exception &error) {
            reportFailure(
                QStringLiteral("Could not start a session for %1").arg(worker->name), error);
        });
    // A new session belongs to the running ones and to the history, so both lists are read again.
    reloadLists({ &WorkerProvider::loadActiveSessions, &WorkerProvider::loadSessions });
    return stored;
}

bool WorkerProvider::endSession(CashierSession &session)
{
    beginWrite();
    // Kept for the undo, since the held session is changed before the store has accepted it.
    const auto endBefore = session.endTime;
    const bool activeBefore = session.isActive;
    session.endTime = Clock::now();
    // loadActiveSessions selects by this flag and not by the end time, so both have to change
    // together.
    session.isActive = false;
    const bool stored = storeOrUndo([&] { appDatabase().cashierSessions().put(session); },
        [&] {
            session.endTime = endBefore;
            session.isActive = activeBefore;
        },
        [this](const std::exception &error) {
            reportFailure(QStringLiteral("Could not end the session"), error);
        });
    // May free `session`, which can be a reference into m_activeSessions; it must not be used from
    // here on.
    reloadLists({ &WorkerProvider::loadActiveSessions, &WorkerProvider::loadSessions });
    return stored;
}

// Figures

int WorkerProvider::presentTodayCount() const
{
    // Counts open attendance records, so a worker who has signed out is neither present here nor
    // absent in absentTodayCount. With five workers, two on shift and one already gone, present is
    // 2 and absent is 2.
    return int(std::count_if(m_todayAttendance.begin(), m_todayAttendance.end(),
        [](const AttendancePtr &record) { return !record->signOutTime; }));
}

int WorkerProvider::absentTodayCount() const
{
    // A set, because a worker who signed in several times today has several records but counts
    // once.
    std::unordered_set<qint64> seen;
    for (const auto &record : m_todayAttendance) {
        try {
            // A damaged worker is not in the list of workers either; it is counted there.
            int damaged = 0;
            if (const auto worker = record->worker.readableTarget(damaged))
                seen.insert(worker->id.value());
        } catch (const std::exception &error) {
            qCWarning(lcBackoffice) << "attendance without a readable worker:" << error.what();
        }
    }
    return int(std::count_if(m_workers.begin(), m_workers.end(),
        [&](const WorkerPtr &worker) { return !seen.contains(worker->id.value()); }));
}

double WorkerProvider::totalHoursToday() const
{
    // An open record adds the 0 that signIn gave it, so the hours of a shift join the total at
    // sign-out.
    double total = 0.0;
    for (const auto &record : m_todayAttendance)
        total += record->totalHours;
    return total;
}

QVariantList WorkerProvider::signInCandidates() const
{
    // Offered from stale lists, or past an attendance record that could not be read, a
    // worker on shift could be signed in twice.
    if (!m_workersError.isEmpty() || !m_attendanceError.isEmpty()
        || m_attendanceRecordsUnreadable > 0)
        return {};
    std::unordered_set<qint64> onShift;
    for (const auto &record : m_todayAttendance) {
        // A finished shift does not keep a worker from being offered again on the same day.
        if (record->signOutTime)
            continue;
        try {
            int damaged = 0; // a damaged worker is not offered anyway
            if (const auto worker = record->worker.readableTarget(damaged))
                onShift.insert(worker->id.value());
        } catch (const std::exception &error) {
            qCWarning(lcBackoffice) << "attendance without a readable worker:" << error.what();
        }
    }
    QVariantList rows;
    for (const auto &worker : m_workers) {
        if (worker->isActive && !onShift.contains(worker->id.value()))
            rows.append(workerRow(*worker));
    }
    return rows;
}

QVariantList WorkerProvider::cashierCandidates() const
{
    // Offered from stale lists, or past an active session that could not be read, a cashier
    // could be given a second session.
    if (!m_workersError.isEmpty() || !m_activeSessionsError.isEmpty()
        || m_activeSessionRecordsUnreadable > 0)
        return {};
    // The workers with a running session, by id, to be left out of the rows below.
    std::unordered_set<qint64> running;
    for (const auto &session : m_activeSessions) {
        try {
            int damaged = 0; // a damaged worker is not offered anyway
            if (const auto worker = session->worker.readableTarget(damaged))
                running.insert(worker->id.value());
        } catch (const std::exception &error) {
            qCWarning(lcBackoffice) << "session without a readable worker:" << error.what();
        }
    }
    QVariantList rows;
    for (const auto &worker : m_workers) {
        // Asks for canBeCashier just as startSession does, so that the list does not offer a
        // worker who would then be refused.
        if (worker->isActive && worker->canBeCashier && !running.contains(worker->id.value()))
            rows.append(workerRow(*worker));
    }
    return rows;
}

// The pages' entry points

WorkerProvider::WorkerPtr WorkerProvider::heldWorker(qint64 id) const
{
    // Gives the held object itself, not a copy, or null for an unknown id. The pointer keeps the
    // worker alive when a reload replaces m_workers in the middle of the caller's work.
    const auto found = std::find_if(m_workers.begin(), m_workers.end(),
        [id](const WorkerPtr &worker) { return worker->id.value() == id; });
    return found == m_workers.end() ? nullptr : *found;
}

namespace {

// A key missing from the map reads as "", 0 or false, so a map without isActive makes the worker
// inactive. The id and the join date are left for the callers to set.
void fillWorker(Worker &worker, const QVariantMap &fields)
{
    worker.name = fields.value(QStringLiteral("name")).toString();
    worker.phoneNumber = fields.value(QStringLiteral("phoneNumber")).toString();
    worker.address = fields.value(QStringLiteral("address")).toString();
    worker.hourlyRate = fields.value(QStringLiteral("hourlyRate")).toDouble();
    worker.canBeCashier = fields.value(QStringLiteral("canBeCashier")).toBool();
    worker.isActive = fields.value(QStringLiteral("isActive")).toBool();
}

} // namespace

bool WorkerProvider::refuseRateBeyondCents(const Worker &worker)
{
    // True means refused, with the message already set, and the caller has to stop: 12.5 passes,
    // 12.345 does not. When the rate passes, the last error is left untouched, as the write that
    // follows empties it itself.
    if (isWholeCents(worker.hourlyRate))
        return false;
    beginWrite();
    refuse(QStringLiteral("Please enter an amount with at most two decimals; nothing was saved."));
    return true;
}

WorkerProvider::WorkerOutcome WorkerProvider::addWorker(const QVariantMap &fields)
{
    Worker worker;
    fillWorker(worker, fields);
    worker.joinDate = Clock::now();
    if (refuseRateBeyondCents(worker))
        return outcome();
    // The result can be dropped because a failure already stands in m_lastError.
    addWorker(worker);
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::updateWorker(const QVariantMap &fields)
{
    beginWrite();
    const WorkerPtr held = heldWorker(fields.value(QStringLiteral("id")).toLongLong());
    if (!held) {
        refuse(QStringLiteral("This worker is no longer in the list; nothing was saved."));
        // The page acted on a row that is no longer held, so the list is read afresh. The refusal
        // just set survives, because reloadLists keeps failed reads out of m_lastError.
        reloadLists({ &WorkerProvider::loadWorkers });
        return outcome();
    }
    // A new object with the held id and join date, so the stored record is replaced
    // in place and the held one changes only through the reload.
    Worker worker;
    // Without the held id the put would not replace the stored record.
    worker.id = held->id.value();
    worker.joinDate = held->joinDate;
    fillWorker(worker, fields);
    if (refuseRateBeyondCents(worker))
        return outcome();
    updateWorker(worker);
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::toggleWorkerActive(qint64 workerId)
{
    beginWrite();
    const WorkerPtr worker = heldWorker(workerId);
    if (!worker) {
        refuse(QStringLiteral("This worker is no longer in the list; nothing was saved."));
        reloadLists({ &WorkerProvider::loadWorkers });
        return outcome();
    }
    worker->isActive = !worker->isActive;
    // Turns the flag back after a refused write. This matters when the reload failed as well:
    // m_workers then still holds this very object, which would otherwise show a state that was not
    // stored.
    if (!updateWorker(*worker))
        worker->isActive = !worker->isActive;
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::signIn(qint64 workerId, const QVariant &notes)
{
    beginWrite();
    const WorkerPtr worker = heldWorker(workerId);
    if (!worker) {
        refuse(QStringLiteral("This worker is no longer in the list; nobody was signed in."));
        reloadLists({ &WorkerProvider::loadWorkers });
        return outcome();
    }
    // A null or undefined value from the page is stored as no notes at all, which attendanceRow
    // reports as hasNotes false.
    const bool none = notes.isNull() || !notes.isValid();
    signIn(worker, none ? std::nullopt : std::optional<QString>(notes.toString()));
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::signOut(qint64 attendanceId)
{
    beginWrite();
    // Searches the records held for today, so an attendance from an earlier day is answered with
    // the refusal below.
    const auto found = std::find_if(m_todayAttendance.begin(), m_todayAttendance.end(),
        [&](const AttendancePtr &record) { return record->id.value() == attendanceId; });
    if (found == m_todayAttendance.end()) {
        refuse(
            QStringLiteral("This attendance record is no longer in the list; nothing was saved."));
        reloadLists({ &WorkerProvider::loadTodayAttendance });
        return outcome();
    }
    // Hands over the held record itself, so that signOut can put its old values back if the store
    // refuses.
    signOut(**found);
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::startSession(qint64 workerId)
{
    beginWrite();
    const WorkerPtr worker = heldWorker(workerId);
    if (!worker) {
        refuse(QStringLiteral("This worker is no longer in the list; no session was started."));
        reloadLists({ &WorkerProvider::loadWorkers });
        return outcome();
    }
    // May still be refused there, when the worker is not allowed to be a cashier; that message
    // reaches m_lastError in the same way.
    startSession(worker);
    return outcome();
}

WorkerProvider::WorkerOutcome WorkerProvider::endSession(qint64 sessionId)
{
    beginWrite();
    // Looks among the running sessions and not in the history, so one that has left this list does
    // not get a second end time.
    const auto found = std::find_if(m_activeSessions.begin(), m_activeSessions.end(),
        [&](const SessionPtr &session) { return session->id.value() == sessionId; });
    if (found == m_activeSessions.end()) {
        refuse(QStringLiteral("This session is no longer running; nothing was saved."));
        // Both lists are read again, since the page's view of what is running was out of date.
        reloadLists({ &WorkerProvider::loadActiveSessions, &WorkerProvider::loadSessions });
        return outcome();
    }
    endSession(**found);
    return outcome();
}

QString WorkerProvider::activeDurationText(qint64 sessionId) const
{
    for (const auto &session : m_activeSessions) {
        // Measured against the clock at each call, so a page has to ask again to see the time move
        // on.
        if (session->id.value() == sessionId)
            return workertexts::durationText(Clock::now().microsecondsSinceEpoch()
                - session->startTime.microsecondsSinceEpoch());
    }
    // A session that is not held as running gives the text of length 0 instead of an error.
    return workertexts::durationText(0);
}

} // namespace kavorlent

#pragma once

#include "cashiersession.h"
#include "worker.h"
#include "workerattendance.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace kavorlent {

// The workers area: every worker, today's attendance records, the active and all
// cashier sessions, and the day's attendance figures. It reads and writes the
// Worker, WorkerAttendance and CashierSession collections itself.
//
// Each load replaces its list and emits its change signal; one that cannot read the store
// keeps the list it had and why in the list's error, which the pages show where its rows
// would be. A damaged worker record is passed over and counted, so the others stay in the
// list and in the choices built from it. A write changes or
// builds the record, stores it in one write transaction, then reloads. A write the
// store refuses (a duplicate join date or sign-in time, a store error) puts the held
// record back as it was, reloads, and keeps why in lastError, which is shown in a short
// message as it is set; the pages never show a change that was not stored. The outcome
// of a write is the store's answer alone: a list that cannot be read again after it
// keeps why in the list's own error, never in lastError.
//
// The QML lists hold plain rows (maps) with the texts the pages show; rows of
// attendance records or sessions whose worker link yields no worker are left out, and
// those whose own record or worker's record is damaged are left out and counted.
class WorkerProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QVariantList workers READ workerRows NOTIFY workersChanged)
    Q_PROPERTY(QVariantList todayAttendance READ attendanceRows NOTIFY todayAttendanceChanged)
    Q_PROPERTY(QVariantList activeSessions READ activeSessionRows NOTIFY activeSessionsChanged)
    Q_PROPERTY(QVariantList sessions READ sessionRows NOTIFY sessionsChanged)
    Q_PROPERTY(int presentTodayCount READ presentTodayCount NOTIFY figuresChanged)
    Q_PROPERTY(int absentTodayCount READ absentTodayCount NOTIFY figuresChanged)
    Q_PROPERTY(double totalHoursToday READ totalHoursToday NOTIFY figuresChanged)
    // Active workers without an open attendance record today, as worker rows; none while
    // the workers or today's attendance cannot be read, nor while one of today's attendance
    // records is damaged.
    Q_PROPERTY(QVariantList signInCandidates READ signInCandidates NOTIFY figuresChanged)
    // Active workers who may be cashier and have no active session, as worker rows; none
    // while the workers or the active sessions cannot be read, nor while one of the active
    // sessions is damaged.
    Q_PROPERTY(
        QVariantList cashierCandidates READ cashierCandidates NOTIFY cashierCandidatesChanged)
    // Why each list could not be read at its last load, as the store said it; empty after a
    // load that could. The list keeps what it held, which the pages hide under the reason.
    Q_PROPERTY(QString workersError READ workersError NOTIFY workersChanged)
    // How many workers the last load that could read passed over, their records damaged.
    Q_PROPERTY(int workersUnreadable READ workersUnreadable NOTIFY workersChanged)
    Q_PROPERTY(QString attendanceError READ attendanceError NOTIFY todayAttendanceChanged)
    Q_PROPERTY(QString activeSessionsError READ activeSessionsError NOTIFY activeSessionsChanged)
    Q_PROPERTY(QString sessionsError READ sessionsError NOTIFY sessionsChanged)
    // How many attendance records or sessions the last load passed over: their own records
    // damaged, or their worker's.
    Q_PROPERTY(int attendanceUnreadable READ attendanceUnreadable NOTIFY todayAttendanceChanged)
    Q_PROPERTY(
        int activeSessionsUnreadable READ activeSessionsUnreadable NOTIFY activeSessionsChanged)
    Q_PROPERTY(int sessionsUnreadable READ sessionsUnreadable NOTIFY sessionsChanged)
    // Why the last write or read failed, for the short message; empty when none did since
    // the last write began.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    enum WorkerOutcome {
        Done,
        Failed, // the write was refused (see lastError)
    };
    Q_ENUM(WorkerOutcome)

    using WorkerPtr = std::shared_ptr<Worker>;
    using AttendancePtr = std::shared_ptr<WorkerAttendance>;
    using SessionPtr = std::shared_ptr<CashierSession>;

    // Reads the four lists from appDatabase() at once. The QML engine makes the
    // program's one holder with it (appDatabase() must be open by then).
    explicit WorkerProvider(QObject *parent = nullptr);
    ~WorkerProvider() override;

    // Hours worked between two times, counted in whole minutes (truncated).
    static double workedHours(DateTime signIn, DateTime signOut);

    const std::vector<WorkerPtr> &workers() const { return m_workers; }
    const std::vector<AttendancePtr> &todayAttendance() const { return m_todayAttendance; }
    const std::vector<SessionPtr> &activeSessions() const { return m_activeSessions; }
    const std::vector<SessionPtr> &sessions() const { return m_sessions; }

    // Each replaces its list from the store and emits its signal. A read that fails
    // keeps the list it had, keeps why in the list's error and sets lastError.
    void loadWorkers();
    void loadTodayAttendance();
    void loadActiveSessions();
    void loadSessions();

    // The writes. Each gives whether the store kept the change; a refused write
    // leaves the record as it was and sets lastError.
    // Stores the worker: a new id when it has none, else it replaces that record.
    bool addWorker(Worker &worker);
    bool updateWorker(Worker &worker);
    bool signIn(const WorkerPtr &worker, const std::optional<QString> &notes);
    bool signOut(WorkerAttendance &attendance);
    // Refused with a message when the worker may not be cashier.
    bool startSession(const WorkerPtr &worker);
    bool endSession(CashierSession &session);

    int presentTodayCount() const;
    int absentTodayCount() const;
    double totalHoursToday() const;

    QVariantList workerRows() const { return m_workerRows; }
    QVariantList attendanceRows() const { return m_attendanceRows; }
    QVariantList activeSessionRows() const { return m_activeSessionRows; }
    QVariantList sessionRows() const { return m_sessionRows; }
    QVariantList signInCandidates() const;
    QVariantList cashierCandidates() const;
    QString workersError() const { return m_workersError; }
    int workersUnreadable() const { return m_workersUnreadable; }
    QString attendanceError() const { return m_attendanceError; }
    QString activeSessionsError() const { return m_activeSessionsError; }
    QString sessionsError() const { return m_sessionsError; }
    int attendanceUnreadable() const { return m_attendanceUnreadable; }
    int activeSessionsUnreadable() const { return m_activeSessionsUnreadable; }
    int sessionsUnreadable() const { return m_sessionsUnreadable; }
    QString lastError() const { return m_lastError; }

    // The same writes for the pages, whose rows carry the ids of the held records. Failed
    // means lastError was set (and shown).
    // fields: name, phoneNumber, address, hourlyRate, canBeCashier, isActive; to
    // update, also the id of a held worker, whose join date is kept.
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome addWorker(const QVariantMap &fields);
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome updateWorker(const QVariantMap &fields);
    // Inverts the held worker's isActive and stores it.
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome toggleWorkerActive(qint64 workerId);
    // notes: a text, or null/undefined for none.
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome signIn(
        qint64 workerId, const QVariant &notes);
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome signOut(qint64 attendanceId);
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome startSession(qint64 workerId);
    Q_INVOKABLE kavorlent::WorkerProvider::WorkerOutcome endSession(qint64 sessionId);
    // The time from the session's start to now, as a duration text.
    Q_INVOKABLE QString activeDurationText(qint64 sessionId) const;

signals:
    void workersChanged();
    void todayAttendanceChanged();
    void activeSessionsChanged();
    void sessionsChanged();
    void figuresChanged();
    void cashierCandidatesChanged();
    void lastErrorChanged();

private:
    WorkerPtr heldWorker(qint64 id) const;
    void reportFailure(const QString &what, const std::exception &error);
    void refuse(const QString &message);
    // Runs a read; gives why it failed (told as lastError too, except in reloadLists), or
    // "" when it did not.
    QString readOrReason(const QString &what, const std::function<void()> &read);
    // The loads a write (or its refusal) calls: their failures stay the lists' own errors.
    void reloadLists(std::initializer_list<void (WorkerProvider::*)()> loads);
    // A rate typed in the form is money: one beyond the cent is refused, never rounded.
    bool refuseRateBeyondCents(const Worker &worker);
    // Starts a write with no error held; outcome() then says whether one was set.
    void beginWrite();
    WorkerOutcome outcome() const { return m_lastError.isEmpty() ? Done : Failed; }

    std::vector<WorkerPtr> m_workers;
    std::vector<AttendancePtr> m_todayAttendance;
    std::vector<SessionPtr> m_activeSessions;
    std::vector<SessionPtr> m_sessions;

    QVariantList m_workerRows;
    QVariantList m_attendanceRows;
    QVariantList m_activeSessionRows;
    QVariantList m_sessionRows;
    QString m_workersError;
    int m_workersUnreadable = 0;
    QString m_attendanceError;
    QString m_activeSessionsError;
    QString m_sessionsError;
    int m_attendanceUnreadable = 0;
    int m_attendanceRecordsUnreadable = 0; // of those, the records themselves damaged
    int m_activeSessionsUnreadable = 0;
    int m_activeSessionRecordsUnreadable = 0;
    int m_sessionsUnreadable = 0;
    QString m_lastError;
    bool m_listsOnly = false;
};

} // namespace kavorlent

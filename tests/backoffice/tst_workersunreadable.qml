import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Backoffice
import Kavorlent.DashboardTesting
import "../support"

// The worker pages on a store whose records cannot be read (a text of theirs damaged, as a
// failing disk would leave it): each list, figure and choice says why where it would stand,
// never an empty table, a zero or an empty drop-down as for a shop without workers.
KavorlentTestCase {
    id: testCase
    name: "WorkersUnreadable"
    width: 1200
    height: 1000
    visible: true

    Component {
        id: managementComponent
        WorkerManagementPage {
            width: testCase.width
            height: testCase.height
        }
    }
    Component {
        id: attendanceComponent
        WorkerAttendancePage {
            width: testCase.width
            height: testCase.height
        }
    }
    Component {
        id: cashierComponent
        CashierDashboardPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
        DashboardTestShop.reset()
        DashboardTestShop.reloadWorkers(WorkerProvider)
        // karim is on shift since "late bus" and runs a session; leila could do both.
        for (const name of ["karim", "leila"]) {
            WorkerProvider.addWorker({ name: name, phoneNumber: "", address: "", hourlyRate: 10,
                                       canBeCashier: true, isActive: true })
        }
        const karim = WorkerProvider.workers.find(worker => worker.name === "karim")
        compare(WorkerProvider.signIn(karim.id, "late bus"), WorkerProvider.Done)
        compare(WorkerProvider.startSession(karim.id), WorkerProvider.Done)
    }

    function cleanup() {
        DashboardTestShop.repair()
        DashboardTestShop.reloadWorkers(WorkerProvider)
    }

    // The reason as every failed read shows it: plain text, the store's own words after
    // "Error: ", never the engine's.
    function verifyReason(label, shown) {
        verify(label, "a reason label")
        compare(label.visible, shown, label.objectName + " shown")
        if (!shown)
            return
        verify(label.text.startsWith("Error: "), label.text)
        verify(label.text.includes("damaged"), label.text)
        verify(!label.text.includes("MDB_"), label.text)
        compare(label.textFormat, Text.PlainText)
    }

    // The store takes the new worker, then the list cannot be read again: the form closes (a
    // second Save would store a second worker), nothing says the save failed, and the list
    // says why where its rows are until it can be read.
    function test_workerStoredWhileTheListCannotBeReadAgain() {
        const page = createTemporaryObject(managementComponent, testCase)
        mouseClick(find(page, "addWorkerButton"))
        const dialog = page.formDialog
        tryCompare(dialog, "opened", true)
        clickAndType(dialog.nameField.field, "yacine")
        clickAndType(dialog.rateField.field, "12.5")
        ShortMessage.hide()
        verify(DashboardTestShop.refuseReads(true), "this store offers a read to every reader")
        ignoreWarning(/^Could not read the workers: /)
        mouseClick(dialog.saveButton)
        DashboardTestShop.refuseReads(false)
        tryCompare(page, "formDialog", null)
        verify(!ShortMessage.shown, ShortMessage.text)
        compare(WorkerProvider.lastError, "")
        const reason = find(page.table, "listError")
        verify(reason.visible)
        verify(reason.text.startsWith("Error: "), reason.text)
        compare(page.table.rowList.visible, false)

        DashboardTestShop.reloadWorkers(WorkerProvider)
        const shown = find(page.table, "listError")
        verify(!shown || !shown.visible, "the reason stays")
        verify(page.table.rowList.visible)
        compare(WorkerProvider.workers.filter(worker => worker.name === "yacine").length, 1)
    }

    function test_unreadableListsSayWhy_data() {
        return [
            // The worker's own record: the workers list passes over it and counts it; the
            // attendance and sessions, which read it through their link, say why.
            { tag: "worker", damaged: "karim", workers: false, rows: 1, unreadable: 1,
              sessions: true,
              logged: [/Could not read today's attendance/,
                       /Could not read the active sessions/, /Could not read the sessions/] },
            // Only an attendance record: the workers and sessions still read.
            { tag: "attendance", damaged: "late bus", workers: false, rows: 2, unreadable: 0,
              sessions: false, logged: [/Could not read today's attendance/] },
        ]
    }

    function test_unreadableListsSayWhy(data) {
        verify(DashboardTestShop.damageText(data.damaged) > 0)
        for (const message of data.logged)
            ignoreWarning(message)
        DashboardTestShop.reloadWorkers(WorkerProvider)

        // Management: the reason in place of the (stale) rows.
        const management = createTemporaryObject(managementComponent, testCase)
        verifyReason(find(management.table, "listError"), data.workers)
        compare(management.table.rowList.visible, !data.workers)
        if (!data.workers)
            compare(management.table.count, data.rows)
        const unreadable = find(management.table, "unreadableRecords")
        compare(unreadable.visible, data.unreadable > 0)

        // Attendance: the table and each figure say why; no "no records", no zeros.
        const attendance = createTemporaryObject(attendanceComponent, testCase)
        verifyReason(find(attendance.table, "listError"), true)
        compare(attendance.table.rowList.visible, false)
        verify(!findText(attendance.table, "No attendance records for today"))
        for (const card of ["presentCard", "absentCard", "hoursCard"]) {
            verifyReason(find(find(attendance, card), "figureError"), true)
            verify(!find(find(attendance, card), "figureValue").visible, card)
        }
        // Nobody is offered for sign-in: the dialog says why.
        mouseClick(find(attendance, "signInButton"))
        let dialog = attendance.signInDialog
        tryCompare(dialog, "opened", true)
        verifyReason(find(dialog.contentItem, "candidatesError"), true)
        compare(dialog.workerBox.model, [])
        compare(dialog.signInButton.enabled, false)
        dialog.close()
        tryCompare(attendance, "signInDialog", null)

        // Cashier dashboard: the active sessions' area and the history say why.
        const cashier = createTemporaryObject(cashierComponent, testCase)
        verifyReason(find(cashier, "activeSessionsError"), data.sessions)
        compare(cashier.activeList.visible, !data.sessions)
        verify(!findText(cashier, "No active sessions"))
        verifyReason(find(cashier.table, "listError"), data.sessions)
        verify(!findText(cashier.table, "No session history available"))
        mouseClick(find(cashier, "startSessionButton"))
        dialog = cashier.startDialog
        tryCompare(dialog, "opened", true)
        const noChoice = data.workers || data.sessions
        verifyReason(find(dialog.contentItem, "candidatesError"), noChoice)
        compare(dialog.cashierBox.model.map(worker => worker.name), noChoice ? [] : ["leila"])
        dialog.close()
        tryCompare(cashier, "startDialog", null)

        // Read again once the store is whole: the rows and figures are back.
        DashboardTestShop.repair()
        DashboardTestShop.reloadWorkers(WorkerProvider)
        verifyReason(find(management.table, "listError"), false)
        compare(management.table.count, 2)
        verifyReason(find(attendance.table, "listError"), false)
        compare(attendance.table.count, 1)
        compare(find(find(attendance, "presentCard"), "figureValue").text, "1")
        compare(find(find(attendance, "absentCard"), "figureValue").text, "1")
        verifyReason(find(find(attendance, "absentCard"), "figureError"), false)
        verifyReason(find(cashier, "activeSessionsError"), false)
        compare(cashier.activeList.count, 1)
        compare(cashier.table.count, 1)
    }

    // One worker's record damaged, a worker with no attendance or session: the others stay
    // listed, with a line after the rows that counts it, and stay on offer for a sign-in
    // and a cashier session.
    function test_damagedWorkerLeavesTheOthers() {
        WorkerProvider.addWorker({ name: "samir", phoneNumber: "", address: "", hourlyRate: 10,
                                   canBeCashier: true, isActive: true })
        verify(DashboardTestShop.damageText("samir") > 0)
        DashboardTestShop.reloadWorkers(WorkerProvider)

        const management = createTemporaryObject(managementComponent, testCase)
        verifyReason(find(management.table, "listError"), false)
        compare(management.table.count, 2)
        const line = find(management.table, "unreadableRecords")
        verify(line.visible)
        const text = find(line, "unreadableRecordsText")
        compare(text.text, "Records that could not be read: 1")
        compare(text.textFormat, Text.PlainText)
        tryVerify(() => management.table.rowAt(1) !== null)
        const last = management.table.rowAt(1)
        tryVerify(() => line.mapToItem(null, 0, 0).y >= last.mapToItem(null, 0, last.height).y)

        const attendance = createTemporaryObject(attendanceComponent, testCase)
        verifyReason(find(attendance.table, "listError"), false)
        compare(attendance.table.count, 1)
        mouseClick(find(attendance, "signInButton"))
        let dialog = attendance.signInDialog
        tryCompare(dialog, "opened", true)
        verifyReason(find(dialog.contentItem, "candidatesError"), false)
        compare(dialog.workerBox.model.map(worker => worker.name), ["leila"])
        dialog.close()
        tryCompare(attendance, "signInDialog", null)

        const cashier = createTemporaryObject(cashierComponent, testCase)
        mouseClick(find(cashier, "startSessionButton"))
        dialog = cashier.startDialog
        tryCompare(dialog, "opened", true)
        verifyReason(find(dialog.contentItem, "candidatesError"), false)
        compare(dialog.cashierBox.model.map(worker => worker.name), ["leila"])
        dialog.close()
        tryCompare(cashier, "startDialog", null)
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Backoffice
import Kavorlent.DashboardTesting
import "../support"

// The worker pages on a store some of whose records cannot be read (a text of theirs damaged,
// as a failing disk would leave it): each list, figure and choice passes over them and says how
// many where it stands, never an empty table or a zero as for a shop without workers.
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
            // The worker's own record: every list passes over it, or over the records that
            // read it through their link, and counts it; the others stay on offer.
            { tag: "worker", damaged: "karim", workers: 1, workersUnreadable: true,
              present: "1", absent: "1", signIn: ["leila"], sessions: 0, sessionsUnreadable: true },
            // Only an attendance record: it may hold an open shift, so nobody is offered for a
            // sign-in; the workers and sessions still read.
            { tag: "attendance", damaged: "late bus", workers: 2, workersUnreadable: false,
              present: "0", absent: "2", signIn: [], sessions: 1, sessionsUnreadable: false },
        ]
    }

    function verifyCount(line, shown) {
        verify(line, "a count line")
        compare(line.visible, shown, line.objectName + " shown")
        if (shown)
            compare(find(line, "unreadableRecordsText").text, "Records that could not be read: 1")
    }

    function test_unreadableListsSayWhy(data) {
        verify(DashboardTestShop.damageText(data.damaged) > 0)
        DashboardTestShop.reloadWorkers(WorkerProvider)

        // Management: the workers that can be read, and the count.
        const management = createTemporaryObject(managementComponent, testCase)
        verifyReason(find(management.table, "listError"), false)
        compare(management.table.count, data.workers)
        verifyCount(find(management.table, "unreadableRecords"), data.workersUnreadable)

        // Attendance: karim's record is passed over and counted, never "no records".
        const attendance = createTemporaryObject(attendanceComponent, testCase)
        verifyReason(find(attendance.table, "listError"), false)
        compare(attendance.table.count, 0)
        verifyCount(find(attendance.table, "unreadableRecords"), true)
        verify(!findText(attendance.table, "No attendance records for today"))
        // Each figure is told with what it leaves out.
        for (const card of ["presentCard", "absentCard", "hoursCard"]) {
            verifyReason(find(find(attendance, card), "figureError"), false)
            verify(find(find(attendance, card), "figureUnreadable").visible, card)
        }
        compare(find(find(attendance, "presentCard"), "figureValue").text, data.present)
        compare(find(find(attendance, "absentCard"), "figureValue").text, data.absent)
        mouseClick(find(attendance, "signInButton"))
        let dialog = attendance.signInDialog
        tryCompare(dialog, "opened", true)
        verifyReason(find(dialog.contentItem, "candidatesError"), false)
        verifyCount(find(dialog.contentItem, "candidatesUnreadable"), true)
        compare(dialog.workerBox.model.map(worker => worker.name), data.signIn)
        dialog.close()
        tryCompare(attendance, "signInDialog", null)

        // Cashier dashboard: the sessions that can be read, and the count.
        const cashier = createTemporaryObject(cashierComponent, testCase)
        verifyReason(find(cashier, "activeSessionsError"), false)
        compare(cashier.activeList.count, data.sessions)
        verifyCount(find(cashier, "activeSessionsUnreadable"), data.sessionsUnreadable)
        verify(!findText(cashier, "No active sessions"))
        verifyReason(find(cashier.table, "listError"), false)
        compare(cashier.table.count, data.sessions)
        verifyCount(find(cashier.table, "unreadableRecords"), data.sessionsUnreadable)
        verify(!findText(cashier.table, "No session history available"))
        mouseClick(find(cashier, "startSessionButton"))
        dialog = cashier.startDialog
        tryCompare(dialog, "opened", true)
        verifyReason(find(dialog.contentItem, "candidatesError"), false)
        verifyCount(find(dialog.contentItem, "candidatesUnreadable"), data.sessionsUnreadable)
        compare(dialog.cashierBox.model.map(worker => worker.name), ["leila"])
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

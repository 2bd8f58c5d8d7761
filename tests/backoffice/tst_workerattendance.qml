import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Backoffice
import Kavorlent.DashboardTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "WorkerAttendance"
    width: 1200
    height: 1000
    visible: true

    Component {
        id: pageComponent
        WorkerAttendancePage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function freshShop() {
        DashboardTestShop.reset()
        DashboardTestShop.reloadWorkers(WorkerProvider)
    }

    function figure(page, name) {
        return findChild(findChild(page, name), "figureValue").text
    }

    function openRows(page) {
        let rows = []
        for (let i = 0; i < page.table.count; ++i)
            rows.push(page.table.rowAt(i))
        return rows
    }

    function addWorker(name, active) {
        WorkerProvider.addWorker({ name: name, phoneNumber: "", address: "", hourlyRate: 10,
                                   canBeCashier: false, isActive: active })
    }

    function openSignIn(page) {
        mouseClick(findChild(page, "signInButton"))
        const dialog = page.signInDialog
        verify(dialog)
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function choices(dialog) {
        return dialog.workerBox.model.map(worker => worker.name)
    }

    function choose(dialog, name) {
        const box = dialog.workerBox.box
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        const index = choices(dialog).indexOf(name)
        verify(index >= 0, name + " is offered")
        const list = box.popup.contentItem
        list.positionViewAtIndex(index, ListView.Contain)
        mouseClick(list.itemAtIndex(index))
        tryCompare(box.popup, "visible", false)
        compare(box.displayText, name)
    }

    function test_signInAndOut() {
        const page = createTemporaryObject(pageComponent, testCase)
        // A fresh store: the empty table shows its note; nothing present, no hours.
        verify(findText(page.table, "No attendance records for today"))
        compare(figure(page, "presentCard"), "0")
        compare(figure(page, "hoursCard"), "0.0h")

        addWorker("karim", true)
        addWorker("leila", true)
        addWorker("omar", false)
        compare(figure(page, "absentCard"), "3")

        // Only active workers without an open record are offered; nothing chosen yet.
        let dialog = openSignIn(page)
        compare(choices(dialog), ["karim", "leila"])
        compare(dialog.signInButton.enabled, false)
        choose(dialog, "karim")
        compare(dialog.signInButton.enabled, true)
        clickAndType(dialog.notesField.field, "  ")
        mouseClick(dialog.signInButton)
        tryCompare(page, "signInDialog", null)

        tryCompare(page.table, "count", 1)
        let row = page.table.rowAt(0)
        verify(findText(row, "karim"))
        verify(findText(row, "K"))
        verify(findText(row, "Worker ID: " + row.modelData.workerId))
        verify(findText(row, "-"))
        verify(findText(row, "0.0"))
        verify(findText(row, "On Shift"))
        // Blank notes are kept: the notes button shows them on hover.
        verify(findChild(row, "notesButton").visible)
        const notesTip = Array.from(findChild(row, "notesButton").data).find(object => object instanceof ToolTip)
        compare(notesTip.text, "  ")
        verify(findChild(row, "signOutButton").visible)
        compare(figure(page, "presentCard"), "1")
        compare(figure(page, "absentCard"), "2")

        // The worker on shift is no longer offered.
        dialog = openSignIn(page)
        compare(choices(dialog), ["leila"])
        mouseClick(findText(dialog.contentItem, "Cancel"))
        tryCompare(page, "signInDialog", null)

        mouseClick(findChild(row, "signOutButton"))
        tryVerify(() => page.table.rowAt(0) && findText(page.table.rowAt(0), "Completed"))
        row = page.table.rowAt(0)
        verify(!findText(row, "-"))
        verify(!findChild(row, "signOutButton").visible)
        compare(figure(page, "presentCard"), "0")
        // Signed in and out: neither present nor absent.
        compare(figure(page, "absentCard"), "2")
        compare(figure(page, "hoursCard"), "0.0h")

        // Signed out, so offered again; a second record of the day can be opened.
        dialog = openSignIn(page)
        compare(choices(dialog), ["karim", "leila"])
        choose(dialog, "karim")
        mouseClick(dialog.signInButton)
        tryCompare(page.table, "count", 2)
        const second = page.table.rowAt(1)
        verify(findText(second, "On Shift"))
        // No notes given: no notes button.
        verify(!findChild(second, "notesButton").visible)
        compare(figure(page, "presentCard"), "1")
    }

    function test_signInTwicePressedSignsInOnce() {
        const page = createTemporaryObject(pageComponent, testCase)
        addWorker("hasty", true)
        const before = page.table.count
        const dialog = openSignIn(page)
        choose(dialog, "hasty")
        pressTwice(dialog.signInButton)
        tryCompare(page, "signInDialog", null)
        tryCompare(page.table, "count", before + 1)
        let records = 0
        for (const record of WorkerProvider.todayAttendance)
            records += record.workerName === "hasty" ? 1 : 0
        compare(records, 1)
    }

    function test_headerShowsTodayAndNow() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(findText(page, "Worker Attendance"))
        verify(findText(page, WorkerTexts.todayLongDate()))
        verify(/^[0-2][0-9]:[0-5][0-9]$/.test(findChild(page, "timePill").text))
        compare(findChild(page, "signInButton").text, qsTr("Worker Sign In"))
    }

    // The header takes the date and time again at each rebuild of the page (each notification
    // of the worker state), and at midnight: never the opening's time, never yesterday.
    function test_timeTakenAtEachRebuild() {
        DashboardTestShop.fixClock(2026, 12, 17, 23, 58)
        const page = createTemporaryObject(pageComponent, testCase)
        const pill = findChild(page, "timePill")
        compare(pill.text, "23:58")
        const yesterday = WorkerTexts.todayLongDate()
        verify(findText(page, yesterday))

        DashboardTestShop.fixClock(2026, 12, 18, 0, 5)
        addWorker("Midnight Worker", false)
        tryCompare(pill, "text", "00:05")
        verify(findText(page, WorkerTexts.todayLongDate()))
        verify(!findText(page, yesterday))

        // Past midnight without any change in the store: the timer takes the new date.
        DashboardTestShop.fixClock(2026, 12, 19, 0, 0)
        findChild(page, "midnightTimer").triggered()
        tryCompare(pill, "text", "00:00")
        verify(findText(page, WorkerTexts.todayLongDate()))
        DashboardTestShop.releaseClock()
    }

    function cleanup() {
        DashboardTestShop.releaseClock()
        // Each test starts from an empty shop, whatever the one before left.
        freshShop()
    }

    // Two workers on shift: a double press on the first one's sign-out button, 30 ms apart,
    // signs that worker out only, and so does a press after the table was read again,
    // within the platform's double-click interval.
    function test_doublePressSignsOutOnlyThePressedRecord() {
        // On a shop of its own; the tests after it expect a fresh store.
        freshShop()
        addWorker("amel", true)
        addWorker("badis", true)
        for (const name of ["amel", "badis"]) {
            const worker = WorkerProvider.workers.find(candidate => candidate.name === name)
            compare(WorkerProvider.signIn(worker.id, null), WorkerProvider.Done)
        }
        const page = createTemporaryObject(pageComponent, testCase)
        const onShift = () => WorkerProvider.todayAttendance.filter(record => record.isOpen)
                                                            .map(record => record.workerName)
        compare(onShift(), ["amel", "badis"])
        const amelRow = () => openRows(page).find(candidate => candidate
                && candidate.modelData.isOpen && candidate.modelData.workerName === "amel")
        tryVerify(() => amelRow() !== undefined, 3000, "amel's row")
        const row = amelRow()
        const button = findChild(row, "signOutButton")
        settle(button)
        const window = button.Window.contentItem
        const point = button.mapToItem(window, button.width / 2, button.height / 2)
        mouseClick(window, point.x, point.y)
        wait(30)
        mouseClick(window, point.x, point.y)
        compare(onShift(), ["badis"])
        settle(page.table)
        verify(page.signOutGuard.settling, "the double-click interval has not passed yet")
        mouseClick(window, point.x, point.y)
        compare(onShift(), ["badis"])
        freshShop()
    }

    // A note's tooltip stands over its button whatever its length, as near its middle as the
    // window allows, in either direction; a long note wraps.
    function test_notesTipAtItsButton_data() {
        const shortNote = "Came early to take in the milk, left the spare keys with Leila K."
        const longNote = (shortNote + " ").repeat(6).trim()
        return [
            { tag: "short note, left to right", notes: shortNote, mirrored: false },
            { tag: "long note, left to right", notes: longNote, mirrored: false },
            { tag: "short note, right to left", notes: shortNote, mirrored: true },
            { tag: "long note, right to left", notes: longNote, mirrored: true }
        ]
    }

    function test_notesTipAtItsButton(data) {
        addWorker("karim", true)
        WorkerProvider.signIn(WorkerProvider.workers[0].id, data.notes)
        const page = createTemporaryObject(pageComponent, testCase)
        page.LayoutMirroring.enabled = data.mirrored
        page.LayoutMirroring.childrenInherit = true
        tryCompare(page.table, "count", 1)
        const button = findChild(page.table.rowAt(0), "notesButton")
        const tip = Array.from(button.data).find(object => object instanceof ToolTip)
        compare(tip.text, data.notes)
        // Opened as a hover does (the offscreen platform sends no hover).
        tip.open()
        tryCompare(tip, "opened", true)

        const drawn = tip.background
        const at = drawn.mapToItem(null, 0, 0)
        const middle = button.mapToItem(null, button.width / 2, 0).x
        const windowWidth = page.Window.width
        verify(drawn.width <= tip.readableWidth + tip.leftPadding + tip.rightPadding)
        verify(tip.contentItem.lineCount > (data.notes.length > 100 ? 2 : 0))
        const expected = Math.max(tip.margins, Math.min(middle - drawn.width / 2,
                                                        windowWidth - tip.margins - drawn.width))
        fuzzyCompare(at.x, expected, 1)
        verify(at.x <= middle && middle <= at.x + drawn.width, "the tooltip spans "
               + at.x + " to " + (at.x + drawn.width) + ", its button's middle is at " + middle)
        // Above its button, within the window.
        verify(at.y >= 0 && at.y + drawn.height <= button.mapToItem(null, 0, 0).y)

        tip.close()
        tryCompare(tip, "visible", false)
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Backoffice
import Kavorlent.DashboardTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "CashierDashboard"
    width: 1200
    height: 900
    visible: true

    Component {
        id: pageComponent
        CashierDashboardPage {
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

    function addWorker(name, active, cashier) {
        WorkerProvider.addWorker({ name: name, phoneNumber: "", address: "", hourlyRate: 10,
                                   canBeCashier: cashier, isActive: active })
    }

    function openStart(page) {
        mouseClick(findChild(page, "startSessionButton"))
        const dialog = page.startDialog
        verify(dialog)
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function choices(dialog) {
        return dialog.cashierBox.model.map(worker => worker.name)
    }

    function choose(dialog, name) {
        const box = dialog.cashierBox.box
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        const index = choices(dialog).indexOf(name)
        verify(index >= 0, name + " is offered")
        mouseClick(box.popup.contentItem.itemAtIndex(index))
        tryCompare(box.popup, "visible", false)
        compare(box.displayText, name)
    }

    function test_startAndEndASession() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(findText(page, "No active sessions"))
        verify(findText(page.table, "No session history available"))

        // No candidates yet: an empty drop-down and a disabled start button.
        let dialog = openStart(page)
        compare(choices(dialog), [])
        compare(dialog.startButton.enabled, false)
        mouseClick(findText(dialog.contentItem, "Cancel"))
        tryCompare(page, "startDialog", null)

        addWorker("nadia", true, true)
        addWorker("helper", true, false)
        addWorker("retired", false, true)

        dialog = openStart(page)
        compare(choices(dialog), ["nadia"])
        compare(dialog.startButton.enabled, false)
        choose(dialog, "nadia")
        compare(dialog.startButton.enabled, true)
        mouseClick(dialog.startButton)
        tryCompare(page, "startDialog", null)

        // Shown as a card and as a history row.
        tryCompare(page.activeList, "count", 1)
        verify(!findText(page, "No active sessions"))
        const card = page.activeList.itemAtIndex(0)
        verify(findText(card, "nadia"))
        verify(findText(card, "N"))
        verify(findText(card, "Active"))
        compare(card.durationTile.value, "0:00")
        compare(card.salesTile.value, "$0.00")
        compare(card.transactionsTile.value, "0")
        compare(page.table.count, 1)
        let row = page.table.rowAt(0)
        verify(findText(row, "nadia"))
        verify(findText(row, "-"))
        verify(findText(row, "0:00"))
        verify(findText(row, "$0.00"))
        verify(findText(row, "0"))

        // A cashier with a running session is not offered again.
        dialog = openStart(page)
        compare(choices(dialog), [])
        dialog.close()
        tryCompare(page, "startDialog", null)

        mouseClick(card.endButton)
        tryCompare(page.activeList, "count", 0)
        verify(findText(page, "No active sessions"))
        compare(page.table.count, 1)
        row = page.table.rowAt(0)
        // Ended: its end time replaces the "-".
        verify(!findText(row, "-"))
        verify(findText(row, row.modelData.endText))

        dialog = openStart(page)
        compare(choices(dialog), ["nadia"])
        dialog.close()
        tryCompare(page, "startDialog", null)
    }

    // A refused write is told at once; a page opened afterwards does not tell it again.
    function test_startTwicePressedStartsOneSession() {
        const page = createTemporaryObject(pageComponent, testCase)
        addWorker("brisk", true, true)
        const before = page.activeList.count
        const dialog = openStart(page)
        choose(dialog, "brisk")
        pressTwice(dialog.startButton)
        tryCompare(page, "startDialog", null)
        tryCompare(page.activeList, "count", before + 1)
        let sessions = 0
        for (const session of WorkerProvider.sessions)
            sessions += session.workerName === "brisk" ? 1 : 0
        compare(sessions, 1)
    }

    function test_aFailureIsToldOnce() {
        ShortMessage.hide()
        addWorker("omar", true, false)
        const omar = WorkerProvider.workers.find(worker => worker.name === "omar")
        ignoreWarning(/omar may not run a cashier session/)
        compare(WorkerProvider.startSession(omar.id), WorkerProvider.Failed)
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "Error: omar may not run a cashier session.")

        ShortMessage.hide()
        verify(WorkerProvider.lastError !== "")
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        wait(50)
        verify(!ShortMessage.shown)
    }

    function test_narrowHistoryScrollsSideways() {
        const page = createTemporaryObject(pageComponent, testCase)
        page.width = 500
        compare(page.table.tableWidth, 600)
        fuzzyCompare(page.table.cellWidth(0) / page.table.cellWidth(1), 1.2, 0.001)
    }
    // Presses on `item`'s centre, where the user's pointer stays: two presses `gap` ms apart.
    function pressAt(item, gap) {
        settle(item)
        const window = item.Window.contentItem
        const point = item.mapToItem(window, item.width / 2, item.height / 2)
        mouseClick(window, point.x, point.y)
        if (gap === undefined)
            return point
        wait(gap)
        mouseClick(window, point.x, point.y)
        return point
    }

    // Two sessions running: a double press on the first card's end button, 30 ms apart as a
    // hurried hand does, ends that session only, though the cards are read again at once
    // and the second card slides under the pointer; a press after that read, still within
    // the platform's double-click interval, ends nothing either. A later press does.
    function test_doublePressEndsOnlyThePressedSession() {
        // On a shop of its own; the tests after it expect a fresh store.
        freshShop()
        addWorker("alice", true, true)
        addWorker("carol", true, true)
        for (const name of ["alice", "carol"]) {
            const worker = WorkerProvider.workers.find(candidate => candidate.name === name)
            compare(WorkerProvider.startSession(worker.id), WorkerProvider.Done)
        }
        const page = createTemporaryObject(pageComponent, testCase)
        tryCompare(page.activeList, "count", 2)
        compare(page.activeList.itemAtIndex(0).session.workerName, "alice")

        const window = page.Window.contentItem
        const point = pressAt(page.activeList.itemAtIndex(0).endButton, 30)
        tryCompare(page.activeList, "count", 1)
        compare(WorkerProvider.activeSessions.map(session => session.workerName), ["carol"])

        settle(page.activeList)
        verify(page.endGuard.settling, "the double-click interval has not passed yet")
        mouseClick(window, point.x, point.y)
        compare(WorkerProvider.activeSessions.map(session => session.workerName), ["carol"])

        tryCompare(page.endGuard, "ready", true)
        mouseClick(window, point.x, point.y)
        tryCompare(page.activeList, "count", 0)
        freshShop()
    }
}

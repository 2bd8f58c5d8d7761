import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Backoffice
import "../support"

KavorlentTestCase {
    id: testCase
    name: "WorkerManagement"
    width: 1100
    height: 800
    visible: true

    Component {
        id: pageComponent
        WorkerManagementPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function rowOf(page, name) {
        for (let i = 0; i < page.table.count; ++i) {
            const row = page.table.rowAt(i)
            if (row && row.modelData.name === name)
                return row
        }
        return null
    }


    function openAddDialog(page) {
        mouseClick(findChild(page, "addWorkerButton"))
        const dialog = page.formDialog
        verify(dialog)
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_addEditAndDeactivateAWorker() {
        const page = createTemporaryObject(pageComponent, testCase)
        const before = page.table.count

        let dialog = openAddDialog(page)
        compare(findText(dialog.contentItem, "Add New Worker") !== null, true)
        compare(dialog.saveButton.text, "Add")
        clickAndType(dialog.nameField.field, "yacine")
        clickAndType(dialog.phoneField.field, "0550 12 34 56")
        clickAndType(dialog.rateField.field, "12.5")
        mouseClick(dialog.cashierTile.toggle)
        compare(dialog.canBeCashier, true)
        mouseClick(dialog.saveButton)
        tryCompare(page, "formDialog", null)

        tryCompare(page.table, "count", before + 1)
        let row = rowOf(page, "yacine")
        verify(row)
        verify(findText(row, "Y"))
        verify(findText(row, "0550 12 34 56"))
        verify(findText(row, "$12.50"))
        verify(findText(row, "Active"))
        verify(findText(row, String(row.modelData.id)))
        verify(row.modelData.canBeCashier)

        // Edit: the form shows the stored values; saving keeps one worker under that id.
        const id = row.modelData.id
        mouseClick(findChild(row, "editButton"))
        dialog = page.formDialog
        tryCompare(dialog, "opened", true)
        verify(findText(dialog.contentItem, "Edit Worker"))
        compare(dialog.saveButton.text, "Update")
        compare(dialog.nameField.text, "yacine")
        compare(dialog.rateField.text, "12.5")
        compare(dialog.cashierTile.checked, true)
        compare(dialog.activeTile.checked, true)
        clickAndType(dialog.rateField.field, "0")
        mouseClick(dialog.saveButton)
        tryCompare(page, "formDialog", null)
        compare(page.table.count, before + 1)
        row = rowOf(page, "yacine")
        compare(row.modelData.id, id)
        verify(findText(row, "$12.50"))

        // Deactivate, then activate again.
        mouseClick(findChild(row, "activeButton"))
        tryVerify(() => rowOf(page, "yacine") && findText(rowOf(page, "yacine"), "Inactive"))
        // A press within the double-click interval would be the same press's second half.
        tryCompare(page.activeGuard, "ready", true)
        mouseClick(findChild(rowOf(page, "yacine"), "activeButton"))
        tryVerify(() => rowOf(page, "yacine") && findText(rowOf(page, "yacine"), "Active"))
    }

    // A double-click on "Add" stores one worker, and "Update" changes the one it edits.
    function test_doublePressSavesOnce() {
        const page = createTemporaryObject(pageComponent, testCase)
        const before = page.table.count
        let dialog = openAddDialog(page)
        clickAndType(dialog.nameField.field, "hurried")
        clickAndType(dialog.rateField.field, "10")
        pressTwice(dialog.saveButton)
        tryCompare(page, "formDialog", null)
        compare(page.table.count, before + 1)

        mouseClick(findChild(rowOf(page, "hurried"), "editButton"))
        dialog = page.formDialog
        tryCompare(dialog, "opened", true)
        clickAndType(dialog.rateField.field, "5")
        pressTwice(dialog.saveButton)
        tryCompare(page, "formDialog", null)
        compare(page.table.count, before + 1)
        // The form shows the rate as "10.0": the typed 5 makes it 10.05.
        tryVerify(() => rowOf(page, "hurried") && findText(rowOf(page, "hurried"), "$10.05"))
    }

    function test_validation_data() {
        return [
            { tag: "empty name and rate", name: "", rate: "", nameError: "Please enter a name",
              rateError: "Please enter an hourly rate" },
            { tag: "blank name passes, zero rate", name: "  ", rate: "0", nameError: "",
              rateError: "Please enter a valid rate" },
            { tag: "two decimal zeros", name: "a", rate: "0.00", nameError: "",
              rateError: "Please enter a valid rate" },
            { tag: "lone point", name: "a", rate: ".", nameError: "", rateError: "Please enter a valid rate" },
            { tag: "past the shop's ceiling", name: "a", rate: "1000000000000.01", nameError: "",
              rateError: "Please enter a valid rate" }
        ]
    }

    function test_validation(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        const before = page.table.count
        const dialog = openAddDialog(page)
        if (data.name !== "")
            clickAndType(dialog.nameField.field, data.name)
        if (data.rate !== "")
            clickAndType(dialog.rateField.field, data.rate)
        // Nothing is checked while typing.
        compare(dialog.nameField.errorText, "")
        compare(dialog.rateField.errorText, "")
        mouseClick(dialog.saveButton)
        compare(dialog.nameField.errorText, data.nameError)
        compare(dialog.rateField.errorText, data.rateError)
        compare(dialog.opened, true)
        compare(page.table.count, before)
        dialog.close()
        tryCompare(page, "formDialog", null)
    }

    // Typing cannot put a third decimal in the field, but a rate that reaches it otherwise
    // (a stored rate from before, shown for editing) is refused, never rounded.
    function test_rateBeyondCentsRefused_data() {
        return [ { tag: "under a cent", rate: "0.004" }, { tag: "third decimal", rate: "12.345" } ]
    }

    function test_rateBeyondCentsRefused(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        const before = page.table.count
        const dialog = openAddDialog(page)
        clickAndType(dialog.nameField.field, "karim")
        dialog.rateField.text = data.rate
        mouseClick(dialog.saveButton)
        compare(dialog.rateField.errorText, "Please enter an amount with at most two decimals")
        compare(dialog.opened, true)
        compare(page.table.count, before)
        dialog.close()
        tryCompare(page, "formDialog", null)
    }

    function test_rateFilter_data() {
        return [
            { tag: "third decimal dropped", typed: "12.345", kept: "12.34" },
            { tag: "leading letter clears", typed: "a", kept: "" },
            { tag: "second point dropped", typed: "1.2.", kept: "1.2" },
            { tag: "letters after digits", typed: "15x", kept: "15" }
        ]
    }

    function test_rateFilter(data) {
        const page = createTemporaryObject(pageComponent, testCase)
        const dialog = openAddDialog(page)
        clickAndType(dialog.rateField.field, data.typed)
        compare(dialog.rateField.text, data.kept)
        dialog.close()
        tryCompare(page, "formDialog", null)
    }

    // The two switch labels read whole in the 500-wide dialog: wrapped, never cut.
    function test_switchLabelsAreWhole() {
        const page = createTemporaryObject(pageComponent, testCase)
        const dialog = openAddDialog(page)
        for (const tile of [dialog.cashierTile, dialog.activeTile]) {
            const label = findChild(tile, "switchLabel")
            verify(label.width > 0)
            verify(!label.truncated, label.text)
            // The label ends before the switch starts.
            const end = label.mapToItem(tile, label.width, 0).x
            verify(end <= tile.toggle.mapToItem(tile, 0, 0).x + 1, label.text)
        }
        dialog.close()
        tryCompare(page, "formDialog", null)
    }

    function test_cancelStoresNothing() {
        const page = createTemporaryObject(pageComponent, testCase)
        const before = page.table.count
        const dialog = openAddDialog(page)
        clickAndType(dialog.nameField.field, "nobody")
        clickAndType(dialog.rateField.field, "10")
        mouseClick(findText(dialog.contentItem, "Cancel"))
        tryCompare(page, "formDialog", null)
        compare(page.table.count, before)
        compare(rowOf(page, "nobody"), null)
    }

    function test_narrowTableScrollsSideways() {
        const page = createTemporaryObject(pageComponent, testCase)
        page.width = 420
        compare(page.table.tableWidth, 600)
        compare(page.table.width < 600, true)
        // Columns keep their proportions: small 0.67, large 1.2 of a medium one.
        fuzzyCompare(page.table.cellWidth(0) / page.table.cellWidth(2), 0.67, 0.001)
        fuzzyCompare(page.table.cellWidth(1) / page.table.cellWidth(2), 1.2, 0.001)
    }
    // A double press on a worker's deactivate button, 30 ms apart, deactivates them: the
    // second press lands on the button the first one turned into "Activate".
    function test_doublePressDeactivatesOnce() {
        WorkerProvider.addWorker({ name: "hasty", phoneNumber: "", address: "", hourlyRate: 10,
                                   canBeCashier: false, isActive: true })
        const page = createTemporaryObject(pageComponent, testCase)
        tryVerify(() => rowOf(page, "hasty") !== null)
        const button = findChild(rowOf(page, "hasty"), "activeButton")
        settle(button)
        const window = button.Window.contentItem
        const point = button.mapToItem(window, button.width / 2, button.height / 2)
        mouseClick(window, point.x, point.y)
        wait(30)
        mouseClick(window, point.x, point.y)
        compare(WorkerProvider.workers.find(worker => worker.name === "hasty").isActive, false)
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.Backoffice
import Kavorlent.AppTesting
import Kavorlent.CatalogueTesting
import Kavorlent.DashboardTesting
import "../support"

// A shop whose store refuses every write, as it does once the check of its file found a
// damaged page: each write the shopkeeper starts says why in the short message, "Error: "
// and the store's words, and nothing typed is lost.
KavorlentTestCase {
    id: testCase
    name: "RefusedWrites"
    width: 1200
    height: 800
    visible: true

    Component {
        id: categoryComponent
        CategoryPanel {
            width: testCase.width
        }
    }
    Component {
        id: cashierComponent
        CashierDashboardPage {
            width: testCase.width
            height: testCase.height
        }
    }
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
        id: storeSettingsComponent
        StoreSettingsDialog {}
    }
    Component {
        id: nissabComponent
        SetNissabDialog {}
    }

    // The shop is filled once, then refuses writes for every test of this file.
    function initTestCase() {
        DashboardTestShop.reset()
        ShellTestShop.reset()
        ShellTestShop.addShop("Corner Shop", "1 Main Street", "0555")
        CatalogueTestShop.addCategory("Dairy", 40)
        for (const name of ["karim", "leila"]) {
            WorkerProvider.addWorker({ name: name, phoneNumber: "", address: "", hourlyRate: 10,
                                       canBeCashier: true, isActive: true })
        }
        compare(WorkerProvider.signIn(worker("karim").id, null), WorkerProvider.Done)
        compare(WorkerProvider.startSession(worker("karim").id), WorkerProvider.Done)
        StoreInfoProvider.loadStoreInfo()
        ShellTestShop.refuseWrites()
    }

    function cleanupTestCase() {
        ShellTestShop.reset()
        DashboardTestShop.reset()
        DashboardTestShop.reloadWorkers(WorkerProvider)
    }

    function init() {
        failOnWarning(/.?/)
        ShortMessage.hide()
    }

    function worker(name) {
        return WorkerProvider.workers.find(candidate => candidate.name === name)
    }

    // The short message as every refused write shows it.
    function verifyRefusal() {
        verify(ShortMessage.shown, "a short message")
        verify(ShortMessage.text.startsWith("Error: "), ShortMessage.text)
        verify(ShortMessage.text.includes("damaged"), ShortMessage.text)
    }

    function categoryNames(categories) {
        const names = []
        for (let i = 0; i < categories.count; ++i)
            names.push(categories.data(categories.index(i, 0), CategoryListModel.NameRole))
        return names
    }

    // Enter in the category field: the message says why and the name stays to be added later.
    function test_categoryAddSaysWhy() {
        const panel = createTemporaryObject(categoryComponent, testCase)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        ignoreWarning(/could not add the category: .*damaged/)
        submit(panel.nameField, "Spices")
        verifyRefusal()
        compare(panel.nameField.text, "Spices")
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(categoryNames(panel.categories), ["Dairy"])
    }

    function test_categoryDeleteSaysWhy() {
        const panel = createTemporaryObject(categoryComponent, testCase)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        const view = find(panel, "categoryView")
        tryVerify(() => view.itemAtIndex(0) !== null)
        ignoreWarning(/could not delete the category: .*damaged/)
        click(find(view.itemAtIndex(0), "deleteCategoryButton"))
        verifyRefusal()
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(categoryNames(panel.categories), ["Dairy"])
    }

    // Each write of the worker pages, as their buttons and forms start it.
    function test_workerWritesSayWhy_data() {
        return [
            { tag: "add a worker", logged: /Could not save the worker/,
              write: () => WorkerProvider.addWorker({ name: "nadia", phoneNumber: "",
                  address: "", hourlyRate: 10, canBeCashier: false, isActive: true }) },
            { tag: "edit a worker", logged: /Could not save the worker/,
              write: () => WorkerProvider.updateWorker({ id: worker("leila").id, name: "leila b",
                  phoneNumber: "", address: "", hourlyRate: 10, canBeCashier: true,
                  isActive: true }) },
            { tag: "deactivate a worker", logged: /Could not save the worker/,
              write: () => WorkerProvider.toggleWorkerActive(worker("leila").id) },
            { tag: "sign in", logged: /Could not sign in leila/,
              write: () => WorkerProvider.signIn(worker("leila").id, null) },
            { tag: "start a session", logged: /Could not start a session for leila/,
              write: () => WorkerProvider.startSession(worker("leila").id) },
        ]
    }

    function test_workerWritesSayWhy(data) {
        const before = JSON.stringify([WorkerProvider.workers, WorkerProvider.todayAttendance,
                                       WorkerProvider.activeSessions])
        ignoreWarning(data.logged)
        compare(data.write(), WorkerProvider.Failed)
        verifyRefusal()
        compare(JSON.stringify([WorkerProvider.workers, WorkerProvider.todayAttendance,
                                WorkerProvider.activeSessions]), before)
    }

    // The worker form says why and stays open with what was typed.
    function test_workerFormKeepsWhatWasTyped() {
        const page = createTemporaryObject(managementComponent, testCase)
        mouseClick(findChild(page, "addWorkerButton"))
        const dialog = page.formDialog
        tryCompare(dialog, "opened", true)
        clickAndType(dialog.nameField.field, "nadia")
        clickAndType(dialog.rateField.field, "12")
        ignoreWarning(/Could not save the worker/)
        mouseClick(dialog.saveButton)
        verifyRefusal()
        verify(dialog.opened)
        compare(dialog.nameField.text, "nadia")
        compare(dialog.rateField.text, "12")
        compare(WorkerProvider.workers.length, 2)
        dialog.close()
        tryCompare(page, "formDialog", null)
    }

    // The card's end button and the row's sign-out button, pressed as the shopkeeper does.
    function test_endingASessionSaysWhy() {
        const page = createTemporaryObject(cashierComponent, testCase)
        tryCompare(page.activeList, "count", 1)
        ignoreWarning(/Could not end the session/)
        click(page.activeList.itemAtIndex(0).endButton)
        verifyRefusal()
        compare(WorkerProvider.activeSessions.length, 1)
    }

    function test_signingOutSaysWhy() {
        const page = createTemporaryObject(attendanceComponent, testCase)
        tryVerify(() => page.table.rowAt(0) !== null)
        ignoreWarning(/Could not sign out/)
        click(findChild(page.table.rowAt(0), "signOutButton"))
        verifyRefusal()
        compare(WorkerProvider.todayAttendance.filter(record => record.isOpen).length, 1)
    }

    function test_storeInformationSaysWhy() {
        const dialog = createTemporaryObject(storeSettingsComponent, testCase)
        dialog.open()
        tryCompare(dialog, "opened", true)
        findChild(dialog, "storeNameField").text = "Not stored"
        ignoreWarning(/could not save the shop's details/)
        mouseClick(findChild(dialog, "saveButton"))
        verifyRefusal()
        verify(dialog.opened)
        compare(findChild(dialog, "storeNameField").text, "Not stored")
        compare(StoreInfoProvider.storeName, "Corner Shop")
        dialog.close()
    }

    // The nissab is kept in the preferences: a file that cannot be written refuses it.
    function test_nissabSaysWhy() {
        const dialog = createTemporaryObject(nissabComponent, testCase)
        dialog.open()
        tryCompare(dialog, "opened", true)
        const before = DashboardProvider.nissab
        verify(ShellTestShop.setPreferencesWritable(false), "no limit on file sizes here")
        ignoreWarning(/could not write the nissab/)
        dialog.nissabField.text = "500"
        dialog.nissabField.accepted()
        ShellTestShop.setPreferencesWritable(true)
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "Error: The nissab could not be saved in the preferences")
        compare(DashboardProvider.nissab, before)
        compare(dialog.nissabField.text, "500")
        verify(ShellTestShop.preference("nissab") === undefined, "nothing stored")
        dialog.close()
    }
}

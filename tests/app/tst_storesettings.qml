import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.AppTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "StoreSettings"
    width: 1200
    height: 800
    visible: true

    Component {
        id: homeComponent
        HomePage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
        ShellTestShop.reset()
        ShellTestShop.addShop("Corner Shop", "1 Main Street", "0555 12 34 56")
        ShortMessage.hide()
    }

    function createHome() {
        const home = createTemporaryObject(homeComponent, testCase)
        tryCompare(home.reminder, "opened", true)
        home.reminder.close()
        tryCompare(home.reminder, "visible", false)
        return home
    }

    function openSettings(home) {
        mouseClick(findChild(home, "storeSettingsButton"))
        const dialog = home.storeSettings
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function field(dialog, name) {
        return findChild(dialog, name)
    }

    function test_opensWithTheCurrentDetailsAndSavesThem() {
        const home = createHome()
        let dialog = openSettings(home)
        compare(dialog.title, "Store Information")
        compare(field(dialog, "storeNameField").text, "Corner Shop")
        compare(field(dialog, "storeAddressField").text, "1 Main Street")
        compare(field(dialog, "phoneNumberField").text, "0555 12 34 56")

        // "Save" without typing keeps the details.
        mouseClick(findChild(dialog, "saveButton"))
        tryCompare(dialog, "visible", false)
        compare(ShortMessage.text, "Store information saved")
        verify(ShortMessage.shown)
        compare(ShellTestShop.shops(), [{ storeName: "Corner Shop", storeAddress: "1 Main Street",
                                          phoneNumber: "0555 12 34 56" }])

        dialog = openSettings(home)
        const name = field(dialog, "storeNameField")
        mouseClick(name)
        keyClick(Qt.Key_End)
        typeText(" Two")
        field(dialog, "phoneNumberField").text = ""
        mouseClick(findChild(dialog, "saveButton"))
        tryCompare(dialog, "visible", false)
        compare(ShellTestShop.shops(), [{ storeName: "Corner Shop Two", storeAddress: "1 Main Street",
                                          phoneNumber: "" }])
        compare(StoreInfoProvider.storeName, "Corner Shop Two")
    }

    function test_cancelAndOutsideWriteNothing() {
        const home = createHome()
        let dialog = openSettings(home)
        field(dialog, "storeNameField").text = "Changed"
        mouseClick(findChild(dialog, "cancelButton"))
        tryCompare(dialog, "visible", false)

        dialog = openSettings(home)
        compare(field(dialog, "storeNameField").text, "Corner Shop") // opened afresh
        field(dialog, "storeNameField").text = "Changed again"
        mouseClick(testCase, 5, 5)
        tryCompare(dialog, "visible", false)
        compare(ShellTestShop.shops()[0].storeName, "Corner Shop")
        verify(!ShortMessage.shown)
    }

    function test_failedSaveKeepsTheDialogAndSaysSo() {
        const home = createHome()
        const dialog = openSettings(home)
        field(dialog, "storeNameField").text = "Not stored"
        ShellTestShop.closeStore()
        ignoreWarning(/could not save the shop's details/)
        mouseClick(findChild(dialog, "saveButton"))
        verify(dialog.opened)
        verify(ShortMessage.text.startsWith("Error: "))
        compare(StoreInfoProvider.storeName, "Corner Shop")
        compare(field(dialog, "storeNameField").text, "Not stored") // nothing typed is lost
        dialog.close()
    }
}

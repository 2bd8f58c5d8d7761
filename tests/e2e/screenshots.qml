import QtCore
import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales

// Not a test: scripts/screenshots runs this on the demo shop to draw every page and the
// main dialogs in light and dark, English, French and Arabic, with the extended rail
// (1600 x 900), the rail (1280 x 800) and the bottom bar (900 x 700), into ~/screenshots of
// the run's temporary home.
ShopDriver {
    id: shots
    name: "Screenshots"

    readonly property string folder: String(StandardPaths.writableLocation(StandardPaths.HomeLocation))
                                     .replace("file://", "") + "/screenshots"
    readonly property var pageNames: ["dashboard", "products", "suppliers", "supplier-invoices",
        "purchases", "credit", "clients", "worker-attendance", "worker-management", "cashier"]
    property string prefix

    // Pictures, not checks: a warning does not stop them.
    function init() {}

    function initTestCase() {
        startProgram()
        PinLock.choosePin("1234", "1234")
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function shoot(name) {
        wait(400)
        settle(window.contentItem)
        const image = grabImage(window.contentItem.parent ? window.contentItem.parent : window.contentItem)
        image.save(folder + "/" + prefix + "-" + name + ".png")
    }

    // The page, settled a moment for its picture.
    function showPage(index) {
        const page = openPage(index)
        wait(300)
        return page
    }

    function shootDialogs() {
        let page = showPage(1)
        click(find(page, "addProductButton"))
        waitFor("nameField")
        shoot("dialog-product-form")
        closePopupOf("nameField")
        page = showPage(1)
        click(page.productTab.table.rowAt(0))
        waitFor("nameEntry")
        shoot("dialog-product-details")
        click(onScreen("barcodeEntry"))
        waitFor("labelText")
        shoot("dialog-barcode-label")
        closePopupOf("labelText")
        closePopupOf("nameEntry")

        page = showPage(2)
        click(find(page, "mainButton"))
        waitFor("firstNameField")
        shoot("dialog-supplier-form")
        closePopupOf("firstNameField")

        page = showPage(3)
        click(find(page, "mainButton"))
        waitFor("lineChooser")
        shoot("dialog-supplier-invoice-form")
        closePopupOf("lineChooser")

        page = showPage(4)
        click(find(page, "mainButton"))
        const checkout = page.checkout
        tryCompare(checkout, "opened", true)
        tryVerify(() => !CheckoutProvider.isLoading, 5000)
        for (const code of ["6130001000011", "6130001000011", "6130001000059", "6130001000097"]) {
            typeText(code)
            keyClick(Qt.Key_Return)
        }
        wait(900)
        shoot("dialog-checkout")
        click(find(checkout, "paymentOptionsButton"))
        tryCompare(checkout.paymentPanel, "sliding", false)
        shoot("dialog-checkout-payment")
        click(find(checkout, "backButton"))
        tryVerify(() => page.checkout === null)

        page = showPage(5)
        click(page.table.rowAt(0))
        waitFor("amountLeftTile")
        shoot("dialog-credit-details")
        closePopupOf("amountLeftTile")

        page = showPage(6)
        click(find(page, "mainButton"))
        waitFor("fullNameField")
        shoot("dialog-client-form")
        closePopupOf("fullNameField")
        page = showPage(6)
        click(page.table.rowAt(0))
        waitFor("creditTab")
        shoot("dialog-client-details")
        closePopupOf("creditTab")

        click(find(window.contentItem, "storeSettingsButton"))
        waitFor("storeNameField")
        shoot("dialog-store-settings")
        closePopupOf("storeNameField")

        home().reminder.open()
        tryCompare(home().reminder, "opened", true)
        shoot("dialog-charity-reminder")
        mouseClick(window.contentItem, 5, 5)
        tryCompare(home().reminder, "visible", false)
    }

    function test_shootEverything_data() {
        const runs = []
        for (const language of ["en", "fr", "ar"]) {
            for (const light of [true, false]) {
                for (const size of [[1600, 900], [1280, 800], [900, 700]]) {
                    runs.push({ tag: language + "-" + (light ? "light" : "dark") + "-" + size[0] + "x" + size[1],
                                language: language, light: light, width: size[0], height: size[1] })
                }
            }
        }
        return runs
    }

    function test_shootEverything(data) {
        prefix = data.tag
        Translations.setAppLocale(data.language)
        AppState.applyBrightnessChoice(data.light)
        window.width = data.width
        window.height = data.height
        wait(1200) // the theme's blend and the navigation's reveal
        for (let i = 0; i < pageNames.length; ++i) {
            showPage(i)
            shoot(String(i).padStart(2, "0") + "-" + pageNames[i])
        }
        shootDialogs()
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales
import "../support"

// A shopkeeper at the real main window: finds what is on screen by name, clicks, types
// and reads. Both runs of the day (before and after the restart) use it.
KavorlentTestCase {
    id: driver

    property var window: null

    Component {
        id: mainComponent
        Main {}
    }

    function init() {
        // Any warning fails the day.
        failOnWarning(/.?/)
    }

    // The program's window as main() shows it, with the charity reminder of every start
    // closed by a click outside it.
    function startProgram() {
        window = mainComponent.createObject(null)
        verify(window)
        window.requestActivate()
        tryVerify(() => window.active, 5000, "the main window never became active")
        const reminder = home().reminder
        tryCompare(reminder, "opened", true, 5000)
        mouseClick(window.contentItem, 5, 5)
        tryCompare(reminder, "visible", false)
        return window
    }

    function quitProgram() {
        if (!window)
            return
        window.close()
        tryVerify(() => !window.visible)
    }

    // The home frame: the item around the page loader that holds the page index.
    function home() {
        let item = find(window.contentItem, "pageLoader")
        while (item && item.pageIndex === undefined)
            item = item.parent
        return item
    }

    // In the open popups first, then in the window.
    function onScreen(name) {
        return findInPopups(name, window) || find(window.contentItem, name)
    }

    function waitFor(name) {
        tryVerify(() => {
            const item = onScreen(name)
            return item !== null && item.visible
        }, 5000, "no " + name + " on screen")
        return onScreen(name)
    }

    // Goes to a destination of the rail (the window is wider than 1000) and gives its page.
    function goTo(index) {
        click(find(find(window.contentItem, "navigationRail"), "destination" + index))
        return pageShown(index)
    }

    // Any page, those of the workers' menu too, without the navigation.
    function openPage(index) {
        home().selectPage(index)
        return pageShown(index)
    }

    // The page at `index` once it is shown and has read its records.
    function pageShown(index) {
        tryCompare(home(), "pageIndex", index)
        const loader = find(window.contentItem, "pageLoader")
        tryVerify(() => loader.item !== null)
        // Each opening reads the page's first records after a wait; act on what it read.
        const waiting = find(loader.item, "waitingIndicator")
        if (waiting)
            tryVerify(() => !waiting.visible, 5000, "the page never finished loading")
        return loader.item
    }

    // The value shown by a details entry.
    function entryValue(name) {
        return find(waitFor(name), "entryValue").text
    }

    // The eight stat cards' values, in their order, once the dashboard has read them.
    function dashboardFigures(page) {
        const strip = find(page, "statGrid").strip
        const values = []
        for (let i = 0; i < 8; ++i) {
            strip.positionViewAtIndex(i, ListView.Contain)
            tryVerify(() => strip.itemAtIndex(i) !== null)
            values.push(find(strip.itemAtIndex(i), "valueText").text)
        }
        return values
    }

    // Opens the product's details from the products page's list.
    function openProductDetails(page, name) {
        const table = page.productTab.table
        tryVerify(() => {
            for (let i = 0; i < table.count; ++i) {
                if (labelTexts(table.rowAt(i)).includes(name))
                    return true
            }
            return false
        }, 5000, "no row for " + name)
        for (let i = 0; i < table.count; ++i) {
            if (labelTexts(table.rowAt(i)).includes(name)) {
                click(table.rowAt(i))
                break
            }
        }
        tryCompare(find(waitFor("nameEntry"), "entryValue"), "text", name)
    }

    // The page, settled a moment for what is drawn of it.
    function showPage(index) {
        const page = openPage(index)
        wait(300)
        return page
    }

    // The main dialogs in turn: each is open while `visit(name)` runs, then closed.
    function tourDialogs(visit) {
        let page = showPage(1)
        click(find(page, "addProductButton"))
        waitFor("nameField")
        visit("dialog-product-form")
        closePopupOf("nameField")
        page = showPage(1)
        click(page.productTab.table.rowAt(0))
        waitFor("nameEntry")
        visit("dialog-product-details")
        click(onScreen("barcodeEntry"))
        waitFor("labelText")
        visit("dialog-barcode-label")
        closePopupOf("labelText")
        closePopupOf("nameEntry")

        page = showPage(2)
        click(find(page, "mainButton"))
        waitFor("firstNameField")
        visit("dialog-supplier-form")
        closePopupOf("firstNameField")

        page = showPage(3)
        click(find(page, "mainButton"))
        waitFor("lineChooser")
        visit("dialog-supplier-invoice-form")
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
        visit("dialog-checkout")
        click(find(checkout, "paymentOptionsButton"))
        tryCompare(checkout.paymentPanel, "sliding", false)
        visit("dialog-checkout-payment")
        click(find(checkout, "backButton"))
        tryVerify(() => page.checkout === null)

        page = showPage(5)
        click(page.table.rowAt(0))
        waitFor("amountLeftTile")
        visit("dialog-credit-details")
        closePopupOf("amountLeftTile")

        page = showPage(6)
        click(find(page, "mainButton"))
        waitFor("fullNameField")
        visit("dialog-client-form")
        closePopupOf("fullNameField")
        page = showPage(6)
        click(page.table.rowAt(0))
        waitFor("creditTab")
        visit("dialog-client-details")
        closePopupOf("creditTab")

        click(find(window.contentItem, "storeSettingsButton"))
        waitFor("storeNameField")
        visit("dialog-store-settings")
        closePopupOf("storeNameField")

        home().reminder.open()
        tryCompare(home().reminder, "opened", true)
        visit("dialog-charity-reminder")
        mouseClick(window.contentItem, 5, 5)
        tryCompare(home().reminder, "visible", false)
    }

    // Once the dashboard's charts have their records and have finished drawing them in: they
    // grow from nothing over one and a half seconds after each read.
    function chartsSettled(page) {
        tryVerify(() => !page.salesChart.chartData.loading && !page.totalSalesChart.chartData.loading
                        && !page.inventoryOverview.figures.loading && !page.categories.loading
                        && !page.topSelling.list.loading,
                  10000, "the dashboard never finished reading")
        wait(1500 + 300)
    }

    // Closes the popup that shows `name` with presses outside it, as the user would: one
    // for each popup over it, up to three.
    function closePopupOf(name) {
        const shown = () => onScreen(name) !== null && onScreen(name).visible
        for (let press = 0; press < 3 && shown(); ++press) {
            mouseClick(window.contentItem, 3, window.height - 3)
            // The popup closing stays visible for its exit; wait for it before another press.
            for (let tick = 0; tick < 20 && shown(); ++tick)
                wait(50)
        }
        tryVerify(() => !shown(), 3000, name + " is still on screen")
    }
}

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

    // How long a page shown by showPage is left to settle, in milliseconds.
    property int pageSettling: 300

    // The page, settled a moment for what is drawn of it.
    function showPage(index) {
        const page = openPage(index)
        wait(pageSettling)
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

    function addSupplier(firstName, lastName, phone) {
        const suppliers = goTo(2)
        const before = suppliers.table.count
        click(find(suppliers, "mainButton"))
        retype(waitFor("firstNameField"), firstName)
        retype(onScreen("lastNameField"), lastName)
        retype(onScreen("phoneField"), phone)
        click(onScreen("headerAction"))
        tryVerify(() => onScreen("firstNameField") === null)
        tryCompare(suppliers.table, "count", before + 1)
        return suppliers
    }

    function addClient(fullName, phone) {
        const page = goTo(6)
        const before = page.table.count
        click(find(page, "mainButton"))
        retype(waitFor("fullNameField"), fullName)
        retype(onScreen("phoneField"), phone)
        click(onScreen("saveButton"))
        tryVerify(() => onScreen("fullNameField") === null)
        tryCompare(page.table, "count", before + 1, 5000)
        return page
    }

    // category: the drop-down entry's title, as "1 Dairy"; none when not given.
    function addProduct(page, name, code, bought, selling, quantity, category) {
        click(find(page, "addProductButton"))
        retype(waitFor("nameField"), name)
        retype(onScreen("codeField"), code)
        retype(onScreen("priceBoughtField"), bought)
        retype(onScreen("priceSellingField"), selling)
        retype(onScreen("quantityField"), quantity)
        if (category)
            chooseEntry(onScreen("categoryDropDown"), category)
        chooseEntry(onScreen("supplierDropDown"), "Karim Benali")
        click(onScreen("saveButton"))
        tryVerify(() => onScreen("nameField") === null)
    }

    function openCheckout() {
        const purchases = goTo(4)
        click(find(purchases, "mainButton"))
        const screen = purchases.checkout
        tryCompare(screen, "opened", true)
        verify(screen.searchField.activeFocus)
        tryVerify(() => !CheckoutProvider.isLoading, 5000)
        return screen
    }

    // "Back" closes the checkout, and the purchases page lets it go.
    function leaveCheckout(screen) {
        const purchases = find(window.contentItem, "pageLoader").item
        click(find(screen, "backButton"))
        tryVerify(() => purchases.checkout === null)
    }

    // A code typed into the focused field followed by Enter, as a scanner sends it.
    function scan(code) {
        typeText(code)
        keyClick(Qt.Key_Return)
    }

    function raisePanel(screen) {
        click(find(screen, "paymentOptionsButton"))
        tryCompare(screen.paymentPanel, "sliding", false)
        const card = find(screen.paymentPanel, "paymentTotalCard")
        click(card)
        click(card)
        tryCompare(screen.paymentPanel, "sliding", false)
    }

    // Records the sale on the checkout as a credit sale of the client, with `paid` paid now.
    function sellOnCredit(screen, paid, client) {
        raisePanel(screen)
        choose(screen, "add_to_credit")
        retype(find(screen.paymentPanel, "amountPaidField"), paid)
        click(find(screen.paymentPanel, "processPaymentButton"))
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)
        const combo = find(dialog, "clientComboBox")
        click(combo.contentItem)
        typeText(client)
        keyClick(Qt.Key_Return)
        click(find(dialog, "continueClientButton"))
        tryCompare(dialog, "visible", false)
        tryCompare(screen.totalBox, "shownText", "0.00 DA", 3000)
    }

    function choose(screen, key) {
        if (!screen.showPaymentMethods)
            click(find(screen.paymentPanel, "paymentMethodsButton"))
        click(find(screen.paymentPanel, "methodTile_" + key))
        compare(screen.paymentMethodKey, key)
    }
}

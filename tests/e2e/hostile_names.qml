import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.EndToEnd

// A shop whose every product, category, supplier, client and worker name starts with
// <b>B</b>, an image at the leak probe's address and an image "y.png". Every page, dialog,
// picker and menu shows those names as they stand: no text element of the program reads
// markup, nothing is fetched, and the pickers that used to crash on such a name open.
ShopDriver {
    id: shop
    name: "HostileNames"

    readonly property string markup: "<img src=\"y.png\">"

    function initTestCase() {
        startProgram()
        PinLock.choosePin("1234", "1234")
    }

    function cleanupTestCase() {
        quitProgram()
    }

    // Whatever a failed step left open is closed before the next one.
    function cleanup() {
        for (const popup of ObjectFinder.all(root(), "QQuickPopup")) {
            if (popup.visible)
                popup.close()
        }
        const screen = find(window.contentItem, "pageLoader").item
        if (screen && screen.checkout)
            screen.checkout.close()
    }

    function root() {
        return window.Overlay.overlay.parent
    }

    // Nothing on screen reads markup and nothing was fetched; `showsNames` when the screen
    // lists names, which must then show literally.
    function checkScreen(what, showsNames) {
        settle(window.contentItem)
        wait(50)
        compare(TextAudit.markupTexts(root()), [], what + ": texts read as markup")
        if (showsNames)
            verify(TextAudit.textsHolding(root(), markup).length > 0,
                   what + " shows no name as it stands")
        compare(LeakProbe.connections(), 0, what + ": a picture address in a name was fetched")
    }

    // Opens every menu and file dialog under the window as it is now, one after the other.
    function openEveryMenu(what) {
        for (const kind of ["QQuickMenu", "QQuickFileDialog"]) {
            for (const popup of ObjectFinder.all(root(), kind)) {
                popup.open()
                tryVerify(() => popup.visible, 3000, what + ": a " + kind + " did not open")
                // The file dialog's own view reads its first file here.
                if (kind === "QQuickFileDialog")
                    verify(popup.selectedFile !== undefined)
                checkScreen(what + " with a " + kind + " open", false)
                popup.close()
                tryVerify(() => !popup.visible, 3000)
            }
        }
    }

    function test_01_everyPage_data() {
        return [
            { tag: "dashboard", index: 0, names: true },
            { tag: "products", index: 1, names: true },
            { tag: "suppliers", index: 2, names: true },
            { tag: "supplier invoices", index: 3, names: false },
            { tag: "purchases", index: 4, names: false },
            { tag: "credit", index: 5, names: true },
            { tag: "clients", index: 6, names: true },
            { tag: "attendance", index: 7, names: false },
            { tag: "worker management", index: 8, names: true },
            { tag: "cashier", index: 9, names: false },
        ]
    }

    function test_01_everyPage(data) {
        openPage(data.index)
        checkScreen(data.tag, data.names)
        openEveryMenu(data.tag)
    }

    function test_02_productDialogs() {
        let page = openPage(1)
        click(find(page, "addProductButton"))
        const form = waitFor("nameField")
        for (const name of ["categoryDropDown", "supplierDropDown"]) {
            const dropDown = onScreen(name)
            openDropDown(dropDown)
            checkScreen("the product form's " + name, true)
            dropDown.popup.close()
        }
        openEveryMenu("the product form")
        closePopupOf("nameField")

        page = openPage(1)
        click(page.productTab.table.rowAt(0))
        waitFor("nameEntry")
        checkScreen("the product details", true)
        click(onScreen("barcodeEntry"))
        waitFor("labelText")
        checkScreen("the barcode label", true)
        closePopupOf("labelText")
        closePopupOf("nameEntry")
    }

    function test_03_supplierDialogs() {
        const page = openPage(2)
        click(find(page, "mainButton"))
        waitFor("firstNameField")
        openEveryMenu("the supplier form")
        closePopupOf("firstNameField")
        click(openPage(2).table.rowAt(0))
        wait(300)
        checkScreen("the supplier details", true)
        mouseClick(window.contentItem, 3, window.height - 3)
    }

    function test_04_invoiceDialogs() {
        const page = openPage(3)
        click(find(page, "mainButton"))
        const chooser = waitFor("lineChooser")
        click(find(chooser, "chooseButton"))
        tryVerify(() => find(window.Overlay.overlay, "chooserList") !== null)
        const list = find(window.Overlay.overlay, "chooserList")
        tryVerify(() => list.count > 0, 5000, "no recent line offered")
        checkScreen("the invoice form's line chooser", true)
        click(find(window.Overlay.overlay, "cancelChoice"))
        const dropDown = onScreen("supplierDropDown")
        openDropDown(dropDown)
        checkScreen("the invoice form's suppliers", true)
        dropDown.popup.close()
        closePopupOf("lineChooser")
        click(openPage(3).table.rowAt(0))
        wait(300)
        checkScreen("the invoice details", true)
        mouseClick(window.contentItem, 3, window.height - 3)
    }

    // The client picker of a credit sale, which crashed on a name holding an image.
    function test_05_checkoutClientPicker() {
        const purchases = openPage(4)
        click(find(purchases, "mainButton"))
        const screen = purchases.checkout
        tryCompare(screen, "opened", true)
        tryVerify(() => !CheckoutProvider.isLoading, 5000)
        typeText("6130001000011")
        keyClick(Qt.Key_Return)
        tryVerify(() => screen.totalBox.shownText !== "0.00 DA", 3000)
        checkScreen("the checkout", true)
        openEveryMenu("the checkout")
        click(find(screen, "paymentOptionsButton"))
        tryCompare(screen.paymentPanel, "sliding", false)
        if (!screen.showPaymentMethods)
            click(find(screen.paymentPanel, "paymentMethodsButton"))
        click(find(screen.paymentPanel, "methodTile_add_to_credit"))
        retype(find(screen.paymentPanel, "amountPaidField"), "10")
        click(find(screen.paymentPanel, "processPaymentButton"))
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)
        const combo = find(dialog, "clientComboBox")
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        tryVerify(() => combo.popup.contentItem.count > 0)
        checkScreen("the client picker", true)
        combo.popup.close()
        dialog.close()
        tryCompare(dialog, "visible", false)
        click(find(screen, "backButton"))
        tryVerify(() => purchases.checkout === null)
    }

    function test_06_creditAndClientDialogs() {
        click(openPage(5).table.rowAt(0))
        waitFor("amountLeftTile")
        checkScreen("the credit details", true)
        closePopupOf("amountLeftTile")
        click(openPage(6).table.rowAt(0))
        waitFor("creditTab")
        checkScreen("the client details", true)
        click(onScreen("creditTab"))
        checkScreen("the client's credit", false)
        closePopupOf("creditTab")
    }

    // The worker drop-down of a dialog once it is open.
    function workerBox(dialog) {
        tryCompare(dialog, "opened", true)
        const box = ObjectFinder.all(dialog.contentItem, "QQuickComboBox")[0]
        verify(box, "no worker drop-down")
        box.popup.open()
        tryCompare(box.popup, "opened", true)
        return box
    }

    // The sign-in and cashier pickers list workers by name; the cashier one crashed.
    function test_07_workerPickers() {
        const attendance = openPage(7)
        click(find(attendance, "signInButton"))
        tryVerify(() => attendance.signInDialog !== null)
        const signIn = attendance.signInDialog
        let box = workerBox(signIn)
        checkScreen("the sign-in picker", true)
        box.popup.close()
        // Signed in with notes holding markup: the notes' tooltip shows them as they stand.
        box.currentIndex = 0
        box.activated(0)
        signIn.notesField.text = "<b>N</b>" + markup
        click(signIn.signInButton)
        tryVerify(() => find(attendance, "notesButton") !== null && find(attendance, "notesButton").visible,
                  5000, "no notes in the attendance list")
        const tip = ObjectFinder.all(attendance, "QQuickToolTip")
                                .find(candidate => candidate.text.startsWith("<b>N</b>"))
        verify(tip, "no tooltip holds the notes")
        tip.open()
        tryCompare(tip, "opened", true)
        checkScreen("the notes' tooltip", true)
        tip.close()

        const cashier = openPage(9)
        click(find(cashier, "startSessionButton"))
        tryVerify(() => cashier.startDialog !== null)
        box = workerBox(cashier.startDialog)
        checkScreen("the cashier picker", true)
        box.popup.close()
        cashier.startDialog.close()

        const management = openPage(8)
        click(find(management, "editButton"))
        wait(300)
        checkScreen("the worker form", false)
    }

    function test_08_dashboardDialogs() {
        const dashboard = openPage(0)
        const popupNamed = name => ObjectFinder.all(dashboard, "QQuickPopup")
                                              .find(popup => popup.objectName === name)
        const inventory = popupNamed("inventoryDataDialog")
        inventory.open()
        tryCompare(inventory, "opened", true)
        tryVerify(() => find(window.Overlay.overlay, "inventoryRow0") !== null, 5000)
        checkScreen("the inventory dialog", true)
        openEveryMenu("the inventory dialog")
        click(find(window.Overlay.overlay, "inventoryRow0"))
        const details = popupNamed("dashboardProductDetails")
        tryCompare(details, "opened", true)
        checkScreen("the dashboard's product details", true)
        details.close()
        inventory.close()
        tryCompare(inventory, "visible", false)
    }
}

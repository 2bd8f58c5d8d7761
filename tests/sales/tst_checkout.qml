import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting
import "../support"

// The checkout as the cashier drives it: the scanner, the product table, the cart, the
// payment panel and each payment option, against a small shop in a temporary store.
KavorlentTestCase {
    id: testCase
    name: "Checkout"
    width: 1280
    height: 1000
    visible: true

    property var shop: ({})

    Component {
        id: checkoutComponent
        CheckoutScreen {}
    }

    function init() {
        failOnWarning(/.?/)
        SalesTestShop.reset()
        CheckoutProvider.clearCart()
        CheckoutProvider.loadDelay = 0
        ShortMessage.hide()
        const dairy = SalesTestShop.addCategory("Dairy")
        shop = {
            milk: SalesTestShop.addProduct("Milk 1L", "6130001", 100, 150, 10, dairy),
            bread: SalesTestShop.addProduct("Bread", "6130002", 50, 80, 5),
            flour: SalesTestShop.addProduct("Flour", "6130003", 12.5, 20, 0),
            amina: SalesTestShop.addClient("Amina Benali"),
            yacine: SalesTestShop.addClient("Yacine Haddad")
        }
    }

    function openCheckout(firstPage = 3) {
        const screen = createTemporaryObject(checkoutComponent, testCase)
        // The total's count and the panel's slides in a tenth of the program's time.
        screen.totalBox.countDuration = 80
        screen.paymentPanel.slideDuration = 30
        screen.open()
        // The first page comes after the wait of every page load (none here), not at once.
        verify(CheckoutProvider.isLoading)
        tryCompare(screen, "opened", true)
        tryCompare(CheckoutProvider, "isLoading", false, 4000)
        compare(CheckoutProvider.products.length, firstPage)
        return screen
    }

    function scan(screen, code) {
        if (!screen.searchField.activeFocus)
            screen.searchField.forceActiveFocus()
        typeText(code)
        keyClick(Qt.Key_Return)
    }

    function cartLine(name) {
        const cart = CheckoutProvider.cart
        for (let i = 0; i < cart.length; ++i) {
            if (cart[i].name === name)
                return cart[i]
        }
        return null
    }

    function raisePanel(screen) {
        click(find(screen, "paymentOptionsButton"))
        tryCompare(screen.paymentPanel, "sliding", false)
        compare(screen.paymentPanel.y + screen.paymentPanel.height, screen.paymentPanel.parent.height)
        // The full height, so that every section and "Process Payment" are in sight.
        const card = find(screen.paymentPanel, "paymentTotalCard")
        click(card)
        click(card)
        compare(screen.panelHeight, 850)
        tryCompare(screen.paymentPanel, "sliding", false)
    }

    // Drags the panel's handle by dy, in window coordinates (the panel moves meanwhile).
    function dragHandle(panel, dy) {
        const handle = find(panel, "panelHandle")
        settle(handle)
        const start = handle.mapToItem(testCase, handle.width / 2, handle.height / 2)
        mousePress(testCase, start.x, start.y)
        mouseMove(testCase, start.x, start.y + dy / 2)
        mouseMove(testCase, start.x, start.y + dy)
        mouseRelease(testCase, start.x, start.y + dy)
        tryCompare(panel, "sliding", false)
    }

    function choose(screen, key) {
        if (!screen.showPaymentMethods)
            click(find(screen.paymentPanel, "paymentMethodsButton"))
        click(find(screen.paymentPanel, "methodTile_" + key))
        compare(screen.paymentMethodKey, key)
    }

    function processPayment(screen) {
        click(find(screen.paymentPanel, "processPaymentButton"))
    }

    function test_scannerAddsThenRaises() {
        const screen = openCheckout()
        const field = screen.searchField
        verify(field.activeFocus)
        verify(screen.scanMode)

        scan(screen, "6130001")
        compare(CheckoutProvider.cart.length, 1)
        compare(field.text, "")
        verify(field.activeFocus)
        const row = find(screen, "productRow_Milk 1L")
        verify(row.tinted)

        scan(screen, "6130001")
        compare(CheckoutProvider.cart.length, 1)
        compare(cartLine("Milk 1L").quantity, 2)
        tryCompare(find(find(screen, "cartLine_Milk 1L"), "lineQuantity"), "text", "x2")
        verify(field.activeFocus)

        // A code that matches nothing: no line, no message, the field ready again.
        scan(screen, "999")
        compare(CheckoutProvider.cart.length, 1)
        compare(field.text, "")
        verify(!ShortMessage.shown)

        // The total counts up to the subtotal.
        tryCompare(screen.totalBox, "shownText", "300.00 DA")
        compare(find(screen, "summaryTotal").text, "300.0 DA")
    }

    function test_tapsAndTextSearch() {
        const screen = openCheckout()
        click(find(screen, "productRow_Bread"))
        compare(CheckoutProvider.cart.length, 1)
        // Already in the cart: nothing changes.
        click(find(screen, "productRow_Bread"))
        compare(cartLine("Bread").quantity, 1)
        // Out of stock: refused with the floating message.
        click(find(screen, "productRow_Flour"))
        compare(CheckoutProvider.cart.length, 1)
        verify(screen.notAvailableMessage.visible)

        // Text mode: the table shows the search results while the field holds text.
        click(find(screen, "searchModeButton"))
        const textMode = find(screen.searchModeMenu, "textModeItem")
        tryVerify(() => textMode.visible)
        click(textMode)
        verify(!screen.scanMode)
        screen.searchField.forceActiveFocus()
        typeText("MILK")
        keyClick(Qt.Key_Return)
        compare(CheckoutProvider.searchResults.length, 1)
        verify(find(screen, "productRow_Milk 1L").visible)
        tryVerify(() => find(screen, "productRow_Bread") === null)
        compare(CheckoutProvider.cart.length, 1)
    }

    function test_searchResultsComeTenAtATime() {
        for (let i = 1; i <= 12; ++i)
            SalesTestShop.addProduct("Tea " + i, "TEA-" + i, 3, 5, 10)
        const screen = openCheckout(10)
        click(find(screen, "searchModeButton"))
        const textMode = find(screen.searchModeMenu, "textModeItem")
        tryVerify(() => textMode.visible)
        click(textMode)
        screen.searchField.forceActiveFocus()
        typeText("tea")
        keyClick(Qt.Key_Return)
        compare(CheckoutProvider.searchCount, 12)
        compare(CheckoutProvider.searchResults.length, 10)
        verify(find(screen, "productRow_Tea 10").visible)
        tryVerify(() => find(screen, "productRow_Tea 11") === null)

        // "Load more Data" builds the next ten found products, not the next page.
        const more = find(screen, "loadMoreButton")
        verify(more.visible)
        click(more)
        compare(CheckoutProvider.searchResults.length, 12)
        compare(CheckoutProvider.products.length, 10)
        tryVerify(() => find(screen, "productRow_Tea 12") !== null)
        verify(!more.visible)
    }

    function test_editAndRemoveLines() {
        const screen = openCheckout()
        click(find(screen, "productRow_Milk 1L"))
        click(find(screen, "productRow_Bread"))

        click(find(screen, "cartLine_Milk 1L"))
        const dialog = screen.editQuantityDialog
        tryCompare(dialog, "opened", true)
        const field = find(dialog, "quantityField")
        compare(field.text, "1")
        field.text = ""
        field.forceActiveFocus()
        typeText("11")
        click(find(dialog, "saveQuantityButton"))
        compare(ShortMessage.text, "Quantity not available")
        verify(dialog.visible)
        compare(cartLine("Milk 1L").quantity, 1)

        field.text = "0"
        click(find(dialog, "saveQuantityButton"))
        verify(dialog.visible)
        verify(field.errorText !== "")

        field.text = "3"
        click(find(dialog, "saveQuantityButton"))
        tryCompare(dialog, "visible", false)
        compare(cartLine("Milk 1L").quantity, 3)
        compare(screen.subtotal, 530)

        // Swiped away but kept: "Cancel" puts the line back.
        const entry = find(screen, "cartLine_Bread")
        settle(entry)
        mouseDrag(entry, entry.width - 10, entry.height / 2, -entry.width * 0.9, 0)
        const confirm = screen.removeDialog
        tryCompare(confirm, "opened", true)
        click(find(confirm, "cancelRemoveButton"))
        tryCompare(confirm, "visible", false)
        compare(CheckoutProvider.cart.length, 2)

        // The tiles' delete button, confirmed.
        click(find(screen, "cartViewButton"))
        verify(screen.cartGridView)
        click(find(find(screen, "cartTile_Bread"), "tileDeleteButton"))
        tryCompare(confirm, "opened", true)
        click(find(confirm, "confirmRemoveButton"))
        tryCompare(confirm, "visible", false)
        compare(CheckoutProvider.cart.length, 1)
        compare(screen.subtotal, 450)
    }

    // With every section open, at the panel's opening height and at its tallest, down to a
    // 900 x 700 window, "Process Payment" is on screen without scrolling.
    function test_payButtonInSight_data() {
        return [{ tag: "1280x1000", width: 1280, height: 1000 }, { tag: "900x700", width: 900, height: 700 }]
    }

    function test_payButtonInSight(data) {
        const screen = openCheckout()
        screen.width = data.width
        screen.height = data.height
        scan(screen, "6130002")
        const panel = screen.paymentPanel
        click(find(screen, "paymentOptionsButton"))
        tryCompare(panel, "sliding", false)
        click(find(panel, "changeCalculatorButton"))
        click(find(panel, "paymentMethodsButton"))
        // Every section at its tallest: the credit method's amount field shows too.
        screen.paymentMethodKey = "add_to_credit"
        for (const height of [400, 850]) {
            screen.panelHeight = height
            tryCompare(panel, "sliding", false)
            settle(screen.contentItem)
            const pay = find(panel, "processPaymentButton")
            const place = pay.mapToItem(null, 0, 0)
            verify(place.y >= 0 && place.y + pay.height <= screen.height,
                   "the button is at " + place.y + " in a checkout " + screen.height + " high")
            verify(panel.mapToItem(null, 0, 0).y >= 0, "the panel's top is above the checkout")
        }
    }

    function test_paymentPanel() {
        const screen = openCheckout()
        scan(screen, "6130002")
        scan(screen, "6130002") // 160 due
        const panel = screen.paymentPanel
        verify(panel.y >= panel.parent.height) // hidden below the cart side
        click(find(screen, "paymentOptionsButton"))
        tryCompare(panel, "sliding", false)
        compare(panel.y, panel.parent.height - 400)
        compare(find(panel, "paymentTotalText").text, "160.00 DA")

        // The total card switches between 200 and 850; the handle stays within them.
        const card = find(panel, "paymentTotalCard")
        click(card)
        compare(screen.panelHeight, 200)
        click(card)
        compare(screen.panelHeight, 850)
        click(card)
        compare(screen.panelHeight, 200)
        dragHandle(panel, 150)
        compare(screen.panelHeight, 200)
        dragHandle(panel, -150)
        compare(screen.panelHeight, 350)
        dragHandle(panel, -600)
        compare(screen.panelHeight, 850)

        // The change calculator keeps digits and two decimals at most.
        click(find(panel, "changeCalculatorButton"))
        const received = find(panel, "amountReceivedField")
        received.forceActiveFocus()
        typeText("12.345")
        compare(received.text, "12.34")
        verify(!find(panel, "changeChip").visible)
        received.text = ""
        typeText("a")
        compare(received.text, "")
        // Never beyond what a shop takes: a change of Infinity cannot show.
        typeText("9".repeat(320))
        verify(Number(received.text) <= Format.maximumAmount, received.text)
        verify(isFinite(screen.change) && screen.change > 0, screen.change)
        verify(!find(panel, "changeChip").children[0].text.includes("Infinity"))
        received.text = ""
        typeText("200")
        compare(screen.change, 40)
        const chip = find(panel, "changeChip")
        verify(chip.visible)
        compare(chip.children[0].text, "Change: 40.00 DA")
        // Closing the calculator clears the amount and the change.
        click(find(panel, "changeCalculatorButton"))
        compare(screen.amountReceivedText, "")
        compare(screen.change, 0)

        // A second tap on the chosen tile chooses none; closing the list forgets the choice.
        choose(screen, "add_to_credit")
        verify(find(panel, "amountPaidField").visible)
        compare(find(panel, "methodDetailsHeading").text, "Credit Payment")
        click(find(panel, "methodTile_add_to_credit"))
        compare(screen.paymentMethodKey, "")
        verify(!find(panel, "methodDetails").visible)
        choose(screen, "quick_add")
        click(find(panel, "paymentMethodsButton"))
        compare(screen.paymentMethodKey, "")
        click(find(panel, "paymentMethodsButton"))
        verify(!find(panel, "methodTile_quick_add").chosen)
    }

    function test_refusals() {
        const screen = openCheckout()
        raisePanel(screen)
        processPayment(screen)
        compare(ShortMessage.text, "Please add items to the list")

        scan(screen, "6130001")
        processPayment(screen)
        compare(ShortMessage.text, "Please select a payment method")

        choose(screen, "add_to_credit")
        processPayment(screen)
        compare(ShortMessage.text, "Please enter amount paid")
        // Each refused amount says what is wrong with it, in the words of every money field.
        const refused = [["   ", "Please enter amount paid"],
                         ["abc", "Please enter a valid number"],
                         ["1,5", "Please use a point, not a comma, before the decimals"],
                         ["1e308", "Please enter an amount from 0 to 1000000000000"],
                         ["inf", "Please enter a valid number"],
                         ["-5", "The amount paid cannot be negative"],
                         ["15.004", "Please enter an amount with at most two decimals"]]
        for (const [typed, message] of refused) {
            find(screen.paymentPanel, "amountPaidField").text = typed
            processPayment(screen)
            compare(ShortMessage.text, message, typed)
        }
        find(screen.paymentPanel, "amountPaidField").text = "500"
        processPayment(screen)
        compare(ShortMessage.text, "Amount paid should be less than or equal to the total amount")
        verify(!screen.clientDialog.visible)
        compare(SalesTestShop.purchases().length, 0)
        compare(CheckoutProvider.cart.length, 1)
    }

    function test_quickSale() {
        const screen = openCheckout()
        scan(screen, "6130001")
        scan(screen, "6130001")
        click(find(screen, "productRow_Bread"))
        raisePanel(screen)
        choose(screen, "quick_add")
        processPayment(screen)

        compare(ShortMessage.text, "Purchase created")
        compare(CheckoutProvider.cart.length, 0)
        const sales = SalesTestShop.purchases()
        compare(sales.length, 1)
        compare(sales[0].totalAmount, 380)
        compare(sales[0].profit, 130)
        compare(SalesTestShop.totals().sales, 380)
        compare(SalesTestShop.totals().profit, 130)
        compare(SalesTestShop.productQuantity(shop.milk), 8)
        // The table shows the stock left, the next scan goes to the search field, and the
        // chosen method stays.
        compare(find(screen, "productRow_Milk 1L").product.quantity, 8)
        verify(screen.searchField.activeFocus)
        compare(screen.paymentMethodKey, "quick_add")
        tryCompare(screen.totalBox, "shownText", "0.00 DA")
    }

    // A double press on "Process Payment" sells the cart once and leaves its message; the next
    // cart is sold again.
    function test_doublePressSellsOnce() {
        const screen = openCheckout()
        scan(screen, "6130001")
        raisePanel(screen)
        choose(screen, "quick_add")
        pressTwice(find(screen.paymentPanel, "processPaymentButton"))
        compare(SalesTestShop.purchases().length, 1)
        compare(ShortMessage.text, "Purchase created")
        compare(SalesTestShop.productQuantity(shop.milk), 9)

        scan(screen, "6130002")
        processPayment(screen)
        compare(SalesTestShop.purchases().length, 2)
        compare(SalesTestShop.productQuantity(shop.bread), 4)
    }

    // The store damaged after it opened: a sale of a damaged product is refused with words of
    // this program, not the engine's, and the cart keeps it; the product list shows the other
    // products and, after them, how many could not be read.
    function test_damagedStoreSaysWhy() {
        const screen = openCheckout()
        scan(screen, "6130001")
        verify(SalesTestShop.damageText("Milk 1L") > 0)
        raisePanel(screen)
        choose(screen, "quick_add")
        ignoreWarning(/The sale could not be recorded/)
        processPayment(screen)
        verify(ShortMessage.text.startsWith("The sale could not be recorded: "), ShortMessage.text)
        verify(ShortMessage.text.includes("damaged"), ShortMessage.text)
        verify(!ShortMessage.text.includes("MDB_"), ShortMessage.text)
        compare(SalesTestShop.purchases().length, 0)
        compare(CheckoutProvider.cart.length, 1)

        CheckoutProvider.loadPage(false)
        tryCompare(CheckoutProvider, "isLoading", false)
        verify(!find(screen, "listError").visible)
        verify(find(screen, "productRow_Bread").visible)
        tryVerify(() => find(screen, "productRow_Milk 1L") === null)
        verifyUnreadable(screen, 1)
    }

    // The line that counts the products that could not be read, after the last row.
    function verifyUnreadable(screen, count) {
        const line = find(screen, "unreadableRecords")
        verify(line.visible)
        const text = find(line, "unreadableRecordsText")
        compare(text.text, "Records that could not be read: " + count)
        compare(text.textFormat, Text.PlainText)
        const rows = CheckoutProvider.products
        const last = find(screen, "productRow_" + rows[rows.length - 1].name)
        // Placed once the rows are.
        tryVerify(() => line.mapToItem(null, 0, 0).y >= last.mapToItem(null, 0, last.height).y)
    }

    // One product damaged before the checkout opens: the shop still sells the others. The
    // table and the text search show them and count the damaged one; a scan of it says why.
    function test_damagedProductLeavesTheShopSelling() {
        verify(SalesTestShop.damageText("Milk 1L") > 0)
        const screen = openCheckout(2)
        verify(find(screen, "productRow_Bread").visible)
        compare(find(screen, "productRow_Milk 1L"), null)
        verifyUnreadable(screen, 1)

        ignoreWarning(/Error reading a scanned product/)
        scan(screen, "6130001")
        compare(CheckoutProvider.cart.length, 0)
        verify(ShortMessage.shown)
        verify(ShortMessage.text.startsWith("The product could not be read: "), ShortMessage.text)
        verify(ShortMessage.text.includes("damaged"), ShortMessage.text)

        click(find(screen, "searchModeButton"))
        const textMode = find(screen.searchModeMenu, "textModeItem")
        tryVerify(() => textMode.visible)
        click(textMode)
        screen.searchField.forceActiveFocus()
        typeText("r")
        keyClick(Qt.Key_Return)
        compare(CheckoutProvider.searchResults.length, 2)
        compare(CheckoutProvider.searchUnreadable, 1)
        verify(find(screen, "productRow_Flour").visible)
        verify(find(screen, "unreadableRecords").visible)

        click(find(screen, "productRow_Bread"))
        compare(CheckoutProvider.cart.length, 1)
        raisePanel(screen)
        choose(screen, "quick_add")
        processPayment(screen)
        compare(ShortMessage.text, "Purchase created")
        compare(SalesTestShop.purchases().length, 1)
        compare(SalesTestShop.productQuantity(shop.bread), 4)
        // The sale wrote into the damaged store: the next test gets a new one.
        SalesTestShop.replaceStore()
    }

    // The product of a cart line is damaged after it was added: "Edit Quantity" says why on
    // screen and the line keeps its quantity; a product gone from the store is told too.
    function test_editQuantityOfUnreadableProductSaysWhy() {
        const screen = openCheckout()
        click(find(screen, "productRow_Milk 1L"))
        click(find(screen, "productRow_Bread"))
        verify(SalesTestShop.damageText("Milk 1L") > 0)

        click(find(screen, "cartLine_Milk 1L"))
        const dialog = screen.editQuantityDialog
        tryCompare(dialog, "opened", true)
        const field = find(dialog, "quantityField")
        field.text = "2"
        ignoreWarning(/Error finding the line's product/)
        click(find(dialog, "saveQuantityButton"))
        verify(ShortMessage.shown)
        verify(ShortMessage.text.startsWith("Error: "), ShortMessage.text)
        verify(ShortMessage.text.includes("damaged"), ShortMessage.text)
        verify(dialog.visible)
        compare(cartLine("Milk 1L").quantity, 1)
        compare(screen.subtotal, 230)
        click(find(dialog, "cancelQuantityButton"))
        tryCompare(dialog, "visible", false)

        ShortMessage.hide()
        SalesTestShop.repair()
        click(find(screen, "cartLine_Bread"))
        tryCompare(dialog, "opened", true)
        SalesTestShop.removeProduct(shop.bread)
        field.text = "2"
        click(find(dialog, "saveQuantityButton"))
        compare(ShortMessage.text, "This product is no longer in the store")
        verify(dialog.visible)
        compare(cartLine("Bread").quantity, 1)
    }

    // The product table itself cannot be read: the reason stands where the rows would be,
    // never an empty list as if the shop had no products; the text search says it too.
    function test_unreadableProductTableSaysWhy() {
        SalesTestShop.damageTable("Product")
        ignoreWarning(/CheckoutProvider could not load/)
        const screen = createTemporaryObject(checkoutComponent, testCase)
        screen.open()
        tryCompare(screen, "opened", true)
        tryCompare(CheckoutProvider, "isLoading", false, 4000)
        const error = find(screen, "listError")
        verify(error.visible)
        verify(error.text.startsWith("Error: "), error.text)
        verify(error.text.includes("damaged"), error.text)
        compare(error.textFormat, Text.PlainText)
        compare(find(screen, "productRow_Bread"), null)
        verify(!find(screen, "unreadableRecords").visible)

        click(find(screen, "searchModeButton"))
        const textMode = find(screen.searchModeMenu, "textModeItem")
        tryVerify(() => textMode.visible)
        click(textMode)
        screen.searchField.forceActiveFocus()
        ignoreWarning(/CheckoutProvider could not search/)
        typeText("r")
        keyClick(Qt.Key_Return)
        verify(find(screen, "listError").visible)
        compare(find(screen, "productRow_Bread"), null)
    }

    // The clients damaged before the checkout opened: the client choice says why where its
    // list would be, never an empty list as if the shop had no clients.
    function test_damagedClientsSayWhy() {
        verify(SalesTestShop.damageText("Yacine Haddad") > 0)
        ignoreWarning(/Error loading the clients/)
        const screen = openCheckout()
        scan(screen, "6130002")
        raisePanel(screen)
        choose(screen, "associate_client")
        processPayment(screen)
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)
        compare(find(dialog, "clientComboBox").count, 0)
        const error = find(dialog, "listError")
        verify(error.visible)
        verify(error.text.startsWith("Error: "), error.text)
        verify(error.text.includes("damaged"), error.text)
        verify(!error.text.includes("MDB_"), error.text)
        compare(error.textFormat, Text.PlainText)
        click(find(dialog, "cancelClientButton"))
        tryCompare(dialog, "visible", false)
        compare(SalesTestShop.purchases().length, 0)
    }

    function test_clientSale() {
        const screen = openCheckout()
        scan(screen, "6130002")
        raisePanel(screen)
        choose(screen, "associate_client")
        processPayment(screen)
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)

        // "Continue" needs a client.
        click(find(dialog, "continueClientButton"))
        compare(ShortMessage.text, "Please select a client")
        verify(dialog.visible)

        // Typing picks the first client whose label holds the text.
        const combo = find(dialog, "clientComboBox")
        click(combo.contentItem)
        typeText("Yacine")
        keyClick(Qt.Key_Return)
        compare(dialog.choice.id, shop.yacine)
        // The field shows the name, where the label starts, and not the end of the identity.
        const editor = combo.contentItem
        verify(editor.contentWidth > editor.width)
        tryVerify(() => editor.positionToRectangle(0).x >= 0)
        compare(editor.positionAt(2, editor.height / 2), 0)
        click(find(dialog, "continueClientButton"))
        tryCompare(dialog, "visible", false)

        compare(ShortMessage.text, "Purchase created")
        compare(CheckoutProvider.cart.length, 0)
        compare(SalesTestShop.clientPurchaseCount(shop.yacine), 1)
        compare(SalesTestShop.clientPurchaseCount(shop.amina), 0)

        // The next sale starts with no client chosen.
        scan(screen, "6130002")
        processPayment(screen)
        tryCompare(dialog, "opened", true)
        verify(dialog.choice === null)
        compare(combo.currentIndex, -1)
        click(find(dialog, "cancelClientButton"))
        tryCompare(dialog, "visible", false)
        compare(CheckoutProvider.cart.length, 1)
        compare(SalesTestShop.purchases().length, 1)
    }

    // The chosen client's label is longer than the field: what the field draws starts with the
    // name, however the client was chosen and after the field loses the focus, left to right
    // and right to left. Measured where the field draws its first and the name's last
    // character, after the list has closed and the field is editable again.
    function test_clientFieldShowsTheName_data() {
        return [
            { tag: "left to right", name: "Samira Haddad", mirrored: false },
            { tag: "right to left", name: "سميرة حداد", mirrored: true }
        ]
    }

    function test_clientFieldShowsTheName(data) {
        const samira = SalesTestShop.addClient(data.name)
        const screen = openCheckout()
        scan(screen, "6130002")
        raisePanel(screen)
        choose(screen, "associate_client")
        processPayment(screen)
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)
        dialog.contentItem.LayoutMirroring.enabled = data.mirrored
        dialog.contentItem.LayoutMirroring.childrenInherit = true
        const combo = find(dialog, "clientComboBox")
        const editor = combo.contentItem
        const index = combo.model.findIndex(client => client.id === samira)
        const label = combo.model[index].label
        const shown = at => {
            const x = editor.positionToRectangle(at).x
            return x >= -1 && x <= editor.width + 1
        }
        const showsTheName = way => {
            // The label replaces a typed part once the box has taken the Enter.
            tryCompare(editor, "text", label, 2000, way)
            compare(dialog.choice.id, samira, way)
            verify(editor.contentWidth > editor.width, way)
            // The style makes the field editable again once its list has gone.
            tryVerify(() => !combo.popup.visible && !editor.readOnly, 2000, way)
            wait(50)
            verify(dialog.opened, way + ": the dialog closed")
            verify(shown(0) && shown(data.name.length), way + ": the name is out of sight, "
                   + editor.positionToRectangle(0).x + " in " + editor.width)
        }

        // Chosen with the mouse from the open list.
        click(combo.indicator)
        tryCompare(combo.popup, "opened", true)
        click(combo.popup.contentItem.itemAtIndex(index))
        showsTheName("mouse")
        // The focus elsewhere.
        editor.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        tryVerify(() => !editor.activeFocus)
        showsTheName("focus left")

        // Typed over the former choice, then Enter.
        combo.currentIndex = index > 0 ? index - 1 : index + 1
        click(editor)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        // The test's keyboard types no Arabic: the identity's start stands for the name.
        typeText(data.mirrored ? label.slice(data.name.length + 1, data.name.length + 9)
                               : data.name.slice(0, 4))
        keyClick(Qt.Key_Return)
        showsTheName("typed")

        // With the arrow keys, from the client before it.
        combo.currentIndex = index > 0 ? index - 1 : index + 1
        click(editor)
        keyClick(index > 0 ? Qt.Key_Down : Qt.Key_Up)
        showsTheName("arrow key")

        verify(dialog.opened, "the dialog stays open while a client is chosen")
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    function test_creditSale() {
        const screen = openCheckout()
        scan(screen, "6130001") // 150 due
        raisePanel(screen)
        choose(screen, "add_to_credit")
        const amountPaid = find(screen.paymentPanel, "amountPaidField")
        click(amountPaid)
        typeText("50")
        verify(amountPaid.activeFocus)
        processPayment(screen)
        const dialog = screen.clientDialog
        tryCompare(dialog, "opened", true)

        // Chosen from the open list: the newest client comes first.
        const combo = find(dialog, "clientComboBox")
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        const entry = combo.popup.contentItem.itemAtIndex(1)
        compare(entry.text, combo.model[1].label)
        click(entry)
        tryCompare(combo.popup, "visible", false)
        const chosen = dialog.choice
        click(find(dialog, "continueClientButton"))
        tryCompare(dialog, "visible", false)

        compare(CheckoutProvider.cart.length, 0)
        const account = SalesTestShop.account(chosen.id)
        compare(account.amount, 150)
        compare(account.amountPaid, 50)
        compare(account.amountLeft, 100)
        compare(account.purchaseCount, 1)
        const sales = SalesTestShop.purchases()
        compare(sales[0].purchaseStatus, 2)
        compare(sales[0].amountleftTobePaid, 100)
        compare(SalesTestShop.totals().credit, 100)
        compare(SalesTestShop.totals().sales, 50)

        // The amount belonged to that sale; a scan now reaches the search field.
        compare(amountPaid.text, "")
        compare(screen.amountPaidText, "")
        verify(screen.searchField.activeFocus)
        scan(screen, "6130002")
        compare(CheckoutProvider.cart.length, 1)
        compare(amountPaid.text, "")
    }

    function test_backEmptiesTheCart() {
        const screen = openCheckout()
        scan(screen, "6130001")
        click(find(screen, "backButton"))
        tryCompare(screen, "visible", false)
        compare(CheckoutProvider.cart.length, 0)

        const again = openCheckout()
        compare(again.totalBox.shownText, "0.00 DA")
        verify(!again.showPaymentPanel)
    }
}

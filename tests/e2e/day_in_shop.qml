import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales

// One day in the shop at the real main window, from an empty store: the catalogue, a
// supplier invoice, a scanned sale, a client's credit sale, the dashboard behind its PIN
// and the three languages. The figures it leaves are read again by day_after_restart.qml,
// which runs next on the same files.
ShopDriver {
    id: day
    name: "DayInShop"

    function initTestCase() {
        startProgram()
        // A device set to English starts in English.
        compare(Translations.language, "en")
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function test_01_categoryAndSupplier() {
        const products = goTo(1)
        click(products.tabBar.itemAt(1))
        const panel = products.categoryPanel
        panel.nameField.forceActiveFocus()
        typeText("Dairy")
        keyClick(Qt.Key_Return)
        const view = find(panel, "categoryView")
        tryVerify(() => view.itemAtIndex(0) !== null && labelTexts(view.itemAtIndex(0)).includes("Dairy"))

        const suppliers = addSupplier("Karim", "Benali", "0550123456")
        compare(suppliers.table.count, 1)
        const row = labelTexts(suppliers.table.rowAt(0))
        verify(row.includes("Karim") && row.includes("0550123456"), row)
    }

    function test_02_threeProducts() {
        const page = goTo(1)
        tryCompare(page.productTab, "builtLoading", false, 5000)
        addProduct(page, "Milk 1L", "6130001", "100", "150", "20", "1 Dairy")
        addProduct(page, "Yogurt", "6130002", "30", "45.5", "40", "1 Dairy")
        addProduct(page, "Butter 250g", "6130003", "210", "260", "10", "1 Dairy")
        tryCompare(page.productTab.table, "count", 3, 5000)
        // Most recently updated first, each with its selling price.
        const first = labelTexts(page.productTab.table.rowAt(0))
        verify(first.includes("Butter 250g") && first.includes("260.0DA"), first)
        const last = labelTexts(page.productTab.table.rowAt(2))
        verify(last.includes("Milk 1L") && last.includes("150.0DA"), last)
    }

    function test_03_barcodeLabel() {
        const page = goTo(1)
        openProductDetails(page, "Milk 1L")
        compare(entryValue("quantityEntry"), "20")
        click(onScreen("barcodeEntry"))
        compare(waitFor("labelText").text, "Milk 1L || prix: 150.0DA")
        compare(onScreen("barcodeView").text, "6130001")
        closePopupOf("labelText")
        closePopupOf("nameEntry")
    }

    function test_04_supplierInvoice() {
        const page = goTo(3)
        click(find(page, "mainButton"))
        const chooser = waitFor("lineChooser")
        const identifier = onScreen("identifierField")
        tryVerify(() => identifier.text.length === 36)
        // The three stock intakes of the day are offered.
        compare(chooser.items.length, 3)
        click(find(chooser, "chooseButton"))
        const list = find(chooser.dialog, "chooserList")
        tryVerify(() => chooser.dialog.opened && list.itemAtIndex(2) !== null)
        for (let i = 0; i < 3; ++i)
            click(list.itemAtIndex(i))
        click(find(chooser.dialog, "confirmChoice"))
        tryVerify(() => !chooser.dialog.visible)
        const amount = onScreen("amountField")
        // 100 x 20 + 30 x 40 + 210 x 10
        verify(labelTexts(amount).includes("should equal or less than 5300.0 "), labelTexts(amount))
        retype(amount, "5000")
        chooseEntry(onScreen("supplierDropDown"), "Karim Benali")
        click(onScreen("headerAction"))
        tryVerify(() => onScreen("lineChooser") === null)

        tryCompare(page.table, "count", 1, 5000)
        const row = labelTexts(page.table.rowAt(0))
        verify(row.includes("5300.0") && row.includes("3"), row)
    }

    function test_05_scannedQuickSale() {
        const screen = openCheckout()
        scan("6130001")
        scan("6130001")
        scan("6130002")
        // 150 x 2 + 45.5
        tryCompare(screen.totalBox, "shownText", "345.50 DA", 3000)
        compare(find(screen, "summaryTotal").text, "345.5 DA")
        raisePanel(screen)
        choose(screen, "quick_add")
        click(find(screen.paymentPanel, "processPaymentButton"))
        tryCompare(ShortMessage, "text", "Purchase created")
        tryCompare(screen.totalBox, "shownText", "0.00 DA", 3000)
        leaveCheckout(screen)
    }

    function test_06_client() {
        const page = addClient("Amina Benali", "0661234567")
        compare(page.table.count, 1)
        verify(labelTexts(page.table.rowAt(0)).includes("Amina Benali"))
    }

    function test_07_creditSalePaidInPart() {
        const screen = openCheckout()
        scan("6130003")
        scan("6130002")
        // 260 + 45.5
        tryCompare(screen.totalBox, "shownText", "305.50 DA", 3000)
        sellOnCredit(screen, "100", "Amina")
        leaveCheckout(screen)

        // The client's account: 305.5 bought, 100 paid, 205.5 left.
        const clients = goTo(6)
        tryCompare(clients.table, "count", 1, 5000)
        click(clients.table.rowAt(0))
        click(waitFor("creditTab"))
        compare(find(waitFor("accountAmountTile"), "tileSubtitle").text, "305.5")
        compare(find(onScreen("amountPaidTile"), "tileSubtitle").text, "100.0")
        compare(find(onScreen("amountLeftTile"), "tileSubtitle").text, "205.5")
        closePopupOf("creditTab")
    }

    // The client pays the rest on the credit page, which clears the account.
    function test_08_paymentClearsTheAccount() {
        const page = goTo(5)
        tryCompare(page.table, "count", 1, 5000)
        verify(labelTexts(page.table.rowAt(0)).includes("Amina Benali"))
        compare(find(page.table.rowAt(0), "amountLeftLabel").text, "205.5")
        click(page.table.rowAt(0))
        click(waitFor("updateCreditButton"))
        retype(waitFor("amountField"), "205.5")
        click(onScreen("updateButton"))
        // The payment closes both dialogs; the row and the details show the cleared account.
        tryVerify(() => onScreen("updateCreditButton") === null)
        tryCompare(find(page.table.rowAt(0), "amountLeftLabel"), "text", "0.0")
        click(page.table.rowAt(0))
        tryVerify(() => labelTexts(waitFor("amountLeftTile")).includes("0.0"), 3000,
                  JSON.stringify(labelTexts(onScreen("amountLeftTile"))))
        verify(labelTexts(onScreen("amountTile")).includes("305.5"))
        verify(labelTexts(onScreen("amountPaidTile")).includes("305.5"))
        closePopupOf("amountLeftTile")
    }

    function test_09_dashboardBehindPin() {
        const page = goTo(0)
        verify(find(page, "veil").visible)
        click(find(page, "unlockButton"))
        const dialog = findChild(page, "pinDialog")
        tryCompare(dialog, "opened", true)
        verify(dialog.choosing) // the first unlock chooses the PIN
        retype(find(dialog, "pinField"), "2580")
        retype(find(dialog, "repeatField"), "2580")
        click(find(dialog, "verifyButton"))
        tryCompare(dialog, "visible", false)
        tryVerify(() => !find(page, "veil").visible)
        // Sales; received 345.5 + 100 + 205.5; profit 115.5 of the paid sale and 65.5 of the
        // credit sale once cleared (50 + 15.5); no credit left; clients, products,
        // suppliers; no zakat due on stock bought today.
        tryVerify(() => dashboardFigures(page)[1] === "651.0", 5000, JSON.stringify(dashboardFigures(page)))
        compare(dashboardFigures(page), ["2", "651.0", "181.0", "0.0", "1", "3", "1", "0.0"])
        // Every product is in Dairy: it holds each line's profit once, the credit sale's
        // share paid at the checkout included.
        tryVerify(() => !page.categories.loading && page.categories.rows.length === 1)
        compare(page.categories.rows[0].name, "Dairy")
        compare(page.categories.rows[0].profit, 181)
    }

    // The label of the products destination; the rail is built again at each change.
    function productsLabel() {
        const rail = find(window.contentItem, "navigationRail")
        return labelTexts(find(rail, "destination1"))[0]
    }

    function test_10_languages() {
        const languageButton = find(window.contentItem, "languageButton")
        compare(productsLabel(), "Products")
        click(languageButton) // English, then French
        compare(Translations.language, "fr")
        tryVerify(() => productsLabel() === "Produits")
        verify(!window.contentItem.LayoutMirroring.enabled)
        click(languageButton) // then Arabic, right to left
        compare(Translations.language, "ar")
        tryVerify(() => productsLabel() === "المنتجات")
        verify(window.contentItem.LayoutMirroring.enabled)
        click(languageButton) // and back to English
        compare(Translations.language, "en")
        tryVerify(() => productsLabel() === "Products")
        verify(!window.contentItem.LayoutMirroring.enabled)
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting

// The purchases page: its rows, search, deletion with its messages, the details of a sale
// and the checkout it opens, against a temporary store.
LedgerTestCase {
    id: testCase
    name: "PurchasesPage"

    property var shop: ({})

    Component {
        id: pageComponent
        PurchasesPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        resetShop()
        shop = {
            milk: SalesTestShop.addProduct("Milk 1L", "6130001", 100, 150, 50),
            bread: SalesTestShop.addProduct("x", "6130002", 50, 80, 50),
            alia: SalesTestShop.addClient("Alia Mansouri"),
            lower: SalesTestShop.addClient("alia benali")
        }
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page.builtLoading)
        verify(find(page, "waitingIndicator").visible)
        tryCompare(page, "builtLoading", false)
        return page
    }

    function test_emptyStore() {
        const page = openPage()
        compare(page.table.count, 0)
        verify(!find(page, "waitingIndicator").visible)
        verify(find(page, "loadMoreButton").visible)
    }

    // A sale whose stored bytes were damaged after the store opened: the page shows the other
    // sales and, where its row would be, how many could not be read; so does a search.
    function test_damagedSaleIsCounted() {
        sell([[shop.milk, 2]], 0, shop.alia)
        sell([[shop.bread, 1]], 0, shop.alia)
        const identifier = SalesTestShop.purchases()[0].identifier
        verify(SalesTestShop.damageText(identifier) > 0)
        const page = openPage()
        verify(!find(page, "listError").visible)
        compare(page.table.count, 1)
        verifyUnreadable(page, 1)

        submit(page.searchField, "Alia")
        compare(page.table.count, 1)
        verifyUnreadable(page, 1)
    }

    function verifyUnreadable(page, count) {
        const line = find(page, "unreadableRecords")
        verify(line.visible)
        const text = find(line, "unreadableRecordsText")
        compare(text.text, "Records that could not be read: " + count)
        compare(text.textFormat, Text.PlainText)
        const last = page.table.rowAt(page.table.count - 1)
        // Placed once the rows are.
        tryVerify(() => line.mapToItem(null, 0, 0).y >= last.mapToItem(null, 0, last.height).y)
    }

    // The sales' table cannot be read: the page says why where its rows would be, never an
    // empty list as if the shop had sold nothing.
    function test_unreadableSalesSayWhy() {
        // Nothing held of the store that damageTable opens again.
        PurchaseProvider.loadPage()
        tryCompare(PurchaseProvider, "isLoading", false)
        PurchaseProvider.search("")
        SalesTestShop.damageTable("PurchaseCollection")
        ignoreWarning(/PurchaseProvider could not load/)
        const page = openPage()
        const error = find(page, "listError")
        verify(error.visible)
        verify(error.text.startsWith("Error: "), error.text)
        verify(error.text.includes("damaged"), error.text)
        verify(!error.text.includes("MDB_"), error.text)
        compare(error.textFormat, Text.PlainText)
        verify(!find(page, "waitingIndicator").visible)
        verify(!find(page, "unreadableRecords").visible)

        // So does a search.
        ignoreWarning(/PurchaseProvider could not search/)
        submit(page.searchField, "Alia")
        verify(find(page, "listError").visible)
    }

    function test_rowShowsTheSale_data() {
        return [
            { tag: "paid", paid: undefined, word: "paid", dot: "#2e7d32" },
            { tag: "pending", paid: 0, word: "pending", dot: "#ef6c00" },
            { tag: "inProgress", paid: 100, word: "inProgress", dot: "#c62828" }
        ]
    }

    function test_rowShowsTheSale(data) {
        sell([[shop.milk, 10]], data.paid, shop.alia)
        const page = openPage()
        compare(page.table.count, 1)
        const row = page.table.rowAt(0)
        compare(find(row, "nameLabel").text, "Purshace#00" + row.purchaseId)
        compare(find(row, "statusWord").text, data.word)
        compare(String(find(row, "statusDot").color), data.dot)
        compare(find(row, "totalLabel").text, "1500.0DA")
        const today = new Date()
        compare(find(row, "dateLabel").text,
                today.getDate() + "/" + (today.getMonth() + 1) + "/" + today.getFullYear())
    }

    function test_searchFindsCreditSalesByClientName() {
        sell([[shop.milk, 1]])
        sell([[shop.milk, 2]], 0, shop.alia)
        sell([[shop.milk, 3]], 0, shop.lower)
        const page = openPage()
        compare(page.table.count, 3)

        // Typing alone changes nothing; Enter searches, letter case counting.
        typeInto(page.searchField, "Alia")
        compare(page.table.count, 3)
        keyClick(Qt.Key_Return)
        compare(page.table.count, 1)
        compare(find(page.table.rowAt(0), "totalLabel").text, "300.0DA")

        page.searchField.text = ""
        page.searchField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(page.table.count, 3)
        verify(find(page, "loadMoreButton").visible)
    }

    function test_deleteShowsItsMessage() {
        sell([[shop.milk, 1]], 100, shop.alia) // 50 left
        sell([[shop.milk, 2]])
        const page = openPage()
        compare(page.table.count, 2)
        const totalsBefore = SalesTestShop.totals()

        // The newest, the paid sale, first.
        click(find(page.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("deleteItem"))
        compare(ShortMessage.text, "Purchase Deleted Successfully")
        compare(page.table.count, 1)
        compare(SalesTestShop.totals().sales, totalsBefore.sales - 300)
        compare(SalesTestShop.productQuantity(shop.milk), 47)

        tryVerify(() => findInPopups("deleteItem") === null || !findInPopups("deleteItem").visible)
        // The remaining row moves up: click it where it is drawn now.
        tryCompare(page.table.rowAt(0), "y", 0)
        waitForRendering(page)
        click(find(page.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("deleteItem"))
        compare(ShortMessage.text, "Cannot delete purchase associated with a credit")
        compare(page.table.count, 1)
        compare(SalesTestShop.purchases().length, 1)
    }

    function test_failedDeletionSaysWhy() {
        sell([[shop.milk, 2]])
        const page = openPage()
        const totalsBefore = SalesTestShop.totals()
        SalesTestShop.failWrites("The disk is full")
        ignoreWarning(/could not delete the sale/)
        click(find(page.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("deleteItem"))
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "The purchase could not be deleted: The disk is full")
        compare(page.table.count, 1)
        compare(SalesTestShop.purchases().length, 1)
        compare(SalesTestShop.totals(), totalsBefore)
    }

    // A deletion that would rewrite a damaged product (and its damaged lines) is refused on
    // screen with the damage, and changes nothing.
    function test_deletionOverADamagedProductSaysWhy() {
        sell([[shop.milk, 2]])
        const page = openPage()
        const totalsBefore = SalesTestShop.totals()
        verify(SalesTestShop.damageText("Milk 1L") > 0)
        ignoreWarning(/could not delete the sale/)
        click(find(page.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("deleteItem"))
        verify(ShortMessage.shown)
        verify(ShortMessage.text.startsWith("The purchase could not be deleted: "), ShortMessage.text)
        verify(ShortMessage.text.includes("damaged"), ShortMessage.text)
        compare(page.table.count, 1)
        compare(SalesTestShop.purchases().length, 1)
        compare(SalesTestShop.totals(), totalsBefore)
    }

    function test_detailsOfACreditSale() {
        sell([[shop.milk, 2], [shop.bread, 1]], 100, shop.alia) // 380, 280 left, in progress
        const page = openPage()
        click(page.table.rowAt(0))
        const status = waitForPopupItem("statusTile")
        compare(status.title, "inProgress")
        compare(String(find(status, "statusIcon").color), "#1565c0")
        compare(findInPopups("totalTile").title, "380.0DA")
        compare(findInPopups("discountTile").title, "0.0DA")
        compare(findInPopups("amountLeftTile").title, "280.0DA")
        verify(findInPopups("amountLeftTile").visible)
        compare(findInPopups("creditProfitTile").title, "130.0DA")

        const lines = findInPopups("lineTiles")
        tryCompare(lines, "count", 2)
        const bread = lines.itemAt(1)
        compare(bread.title, "x")
        compare(bread.subtitles[0], "unit: 80.0 DA")
        compare(bread.subtitles[1], "Total:80.0")
        compare(find(bread, "lineInitials").text, "X")
        compare(find(bread, "lineQuantity").text, "x1")
        compare(find(lines.itemAt(0), "lineInitials").text, "MI")
        compare(find(lines.itemAt(0), "lineQuantity").text, "x2")
    }

    function test_checkoutOpensAndCloses() {
        const page = openPage()
        click(find(page, "mainButton"))
        const screen = page.checkout
        verify(screen)
        tryCompare(screen, "opened", true)
        tryVerify(() => screen.searchField.activeFocus)
        tryCompare(CheckoutProvider, "isLoading", false, 4000)
        click(find(screen, "backButton"))
        tryCompare(page, "checkout", null)
    }
}

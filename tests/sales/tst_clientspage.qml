import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting
import "../support"

// The clients page: the list with each client's account, its search, the form that adds
// and changes clients, and the details in three tabs, against a temporary store.
KavorlentTestCase {
    id: testCase
    name: "ClientsPage"
    width: 1400
    height: 1000
    visible: true

    Component {
        id: pageComponent
        ClientsPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
        SalesTestShop.reset()
        ShortMessage.hide()
        ClientProvider.loadDelay = 0
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page.builtLoading)
        tryCompare(page, "builtLoading", false)
        return page
    }

    // Rows are made again at each load: read the first one afresh each time.
    function firstRowName(page) {
        const row = page.table.rowAt(0)
        return row ? row.fullName : ""
    }

    function rowNamed(page, name) {
        for (let i = 0; i < page.table.count; ++i) {
            const row = page.table.rowAt(i)
            if (row && row.fullName === name)
                return row
        }
        return null
    }

    // Waits until the popup around `content` has closed.
    function waitClosed(content) {
        tryVerify(() => !content || !content.visible, 3000, "the dialog stays open")
    }

    function closeDialog(content) {
        keyClick(Qt.Key_Escape)
        waitClosed(content)
    }

    function test_addClient() {
        const page = openPage()
        compare(page.table.count, 0)
        mouseClick(find(page, "mainButton"))
        const nameField = waitForPopupItem("fullNameField")
        const dialog = findInPopups("clientFormContent")
        tryCompare(findInPopups("headerPicture"), "status", Image.Ready)
        compare(find(dialog, "saveButton").text, "Add Client")

        // Nothing but a name is required; without one the form stays open.
        mouseClick(find(dialog, "saveButton"))
        compare(nameField.errorText, "Full Name is required")
        verify(dialog.visible)
        compare(ClientTestShop.clientIds().length, 0)
        // Blanks are no name either.
        typeInto(nameField.field, "   ")
        mouseClick(find(dialog, "saveButton"))
        compare(nameField.errorText, "Full Name is required")
        compare(ClientTestShop.clientIds().length, 0)
        nameField.text = ""

        typeInto(nameField.field, "Amina Benali")
        const phoneField = findInPopups("phoneField")
        typeInto(phoneField.field, "05a5b0-12")
        compare(phoneField.text, "055012")
        mouseClick(find(dialog, "saveButton"))
        waitClosed(dialog)

        const ids = ClientTestShop.clientIds()
        compare(ids.length, 1)
        compare(ClientTestShop.accountClientIds(), ids)
        const stored = ClientTestShop.client(ids[0])
        compare(stored.phoneNumber, "055012")
        compare(stored.email, "")

        // Page 1 is loaded again: the new client, with an empty account.
        tryCompare(page.table, "count", 1)
        const row = page.table.rowAt(0)
        compare(row.fullName, "Amina Benali")
        compare(find(row, "amountLeftLabel").text, "0.0")
        const avatar = find(row, "clientAvatar")
        compare(find(avatar, "badge").count, "0")
        compare(avatar.toneColor, ColorScheme.primary)
    }

    function test_editClientAndInertDelete() {
        const amina = SalesTestShop.addClient("Amina")
        SalesTestShop.addClient("Bilal")
        ClientTestShop.addSale(SalesTestShop.addClient("Chahra"), 3, new Date(2025, 4, 1), true)
        const page = openPage()
        compare(page.table.count, 3)

        // "Delete" only closes the menu.
        const row = rowNamed(page, "Amina")
        mouseClick(find(row, "rowMenuButton"))
        const deleteItem = waitForPopupItem("deleteItem")
        mouseClick(deleteItem)
        tryVerify(() => !deleteItem.visible)
        compare(ClientTestShop.clientIds().length, 3)
        compare(page.table.count, 3)

        mouseClick(find(row, "rowMenuButton"))
        mouseClick(waitForPopupItem("updateItem"))
        const phoneField = waitForPopupItem("phoneField")
        const dialog = findInPopups("clientFormContent")
        compare(findInPopups("fullNameField").text, "Amina")
        compare(find(dialog, "saveButton").text, "Update Client")
        typeInto(phoneField.field, "0661")
        mouseClick(find(dialog, "saveButton"))
        waitClosed(dialog)

        compare(ClientTestShop.client(amina).phoneNumber, "0661")
        tryVerify(() => firstRowName(page) === "Amina")
        compare(page.table.rowAt(0).phoneNumber, "0661")
        compare(ClientTestShop.accountClientIds().length, 3)
    }

    function test_doublePressAddsOneClient() {
        const page = openPage()
        mouseClick(find(page, "mainButton"))
        const nameField = waitForPopupItem("fullNameField")
        const dialog = findInPopups("clientFormContent")
        typeInto(nameField.field, "Amina Benali")
        pressTwice(find(dialog, "saveButton"))
        waitClosed(dialog)
        compare(ClientTestShop.clientIds().length, 1)
        compare(ClientTestShop.accountClientIds().length, 1)
    }

    // Changed from the search results, the client shows the change in the list too, and an
    // edit from there starts from it: the second save keeps the first one's change.
    function test_editFromSearchThenListKeepsEarlierEdit() {
        const amina = SalesTestShop.addClient("Amina")
        SalesTestShop.addClient("Bilal")
        const page = openPage()
        submit(page.searchField, "amina")
        compare(page.table.count, 1)
        mouseClick(find(page.table.rowAt(0), "rowMenuButton"))
        mouseClick(waitForPopupItem("updateItem"))
        let dialog = findInPopups("clientFormContent")
        typeInto(waitForPopupItem("phoneField").field, "0661")
        mouseClick(find(dialog, "saveButton"))
        waitClosed(dialog)

        page.searchField.text = ""
        submit(page.searchField, "")
        tryVerify(() => rowNamed(page, "Amina") && rowNamed(page, "Amina").phoneNumber === "0661")
        mouseClick(find(rowNamed(page, "Amina"), "rowMenuButton"))
        mouseClick(waitForPopupItem("updateItem"))
        dialog = findInPopups("clientFormContent")
        compare(waitForPopupItem("phoneField").text, "0661")
        typeInto(findInPopups("emailField").field, "a@b.com")
        mouseClick(find(dialog, "saveButton"))
        waitClosed(dialog)
        compare(ClientTestShop.client(amina).phoneNumber, "0661")
        compare(ClientTestShop.client(amina).email, "a@b.com")
    }

    function test_failedSavesSayWhy() {
        const amina = SalesTestShop.addClient("Amina")
        const page = openPage()
        SalesTestShop.failWrites("The disk is full")

        ignoreWarning(/could not create the client/)
        mouseClick(find(page, "mainButton"))
        typeInto(waitForPopupItem("fullNameField").field, "Bilal")
        const dialog = findInPopups("clientFormContent")
        mouseClick(find(dialog, "saveButton"))
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "The client could not be saved: The disk is full")
        verify(dialog.visible)
        compare(ClientTestShop.clientIds(), [amina])
        closeDialog(dialog)

        ShortMessage.hide()
        ignoreWarning(/could not save the client/)
        mouseClick(find(rowNamed(page, "Amina"), "rowMenuButton"))
        mouseClick(waitForPopupItem("updateItem"))
        typeInto(waitForPopupItem("phoneField").field, "0661")
        const editing = findInPopups("clientFormContent")
        mouseClick(find(editing, "saveButton"))
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "The client could not be saved: The disk is full")
        verify(editing.visible)
        compare(ClientTestShop.client(amina).phoneNumber, "")
    }

    function test_searchOnEnterIgnoringCase() {
        SalesTestShop.addClient("Ali")
        SalesTestShop.addClient("Alia")
        SalesTestShop.addClient("Bob")
        SalesTestShop.addClient("Salim")
        const page = openPage()
        compare(page.table.count, 4)

        typeInto(page.searchField, "ALI")
        // Typing alone searches nothing.
        compare(page.table.count, 4)
        verify(find(page, "loadMoreButton").visible)
        keyClick(Qt.Key_Return)
        compare(page.table.count, 3)
        verify(rowNamed(page, "Alia"))
        verify(!rowNamed(page, "Bob"))
        verify(!find(page, "loadMoreButton").visible)

        page.searchField.text = ""
        keyClick(Qt.Key_Return)
        compare(page.table.count, 4)
    }

    function test_badgeFollowsFirstSale() {
        const paidFirst = SalesTestShop.addClient("Paid first")
        ClientTestShop.addSale(paidFirst, 3, new Date(2025, 4, 1), true)
        ClientTestShop.addSale(paidFirst, 1, new Date(2025, 4, 2), true)
        ClientTestShop.addSale(paidFirst, 2, new Date(2025, 4, 3), true)
        const owing = SalesTestShop.addClient("Owing")
        ClientTestShop.addSale(owing, 1, new Date(2025, 4, 1), true)
        ClientTestShop.addSale(owing, 3, new Date(2025, 4, 2), true)
        const page = openPage()

        const blue = find(rowNamed(page, "Paid first"), "clientAvatar")
        compare(blue.badgeTone, "paid")
        compare(find(blue, "badge").count, "2")
        const orange = find(rowNamed(page, "Owing"), "clientAvatar")
        compare(orange.badgeTone, "unpaid")
        compare(find(orange, "badge").count, "1")
        verify(!Qt.colorEqual(blue.toneColor, orange.toneColor))
        verify(!Qt.colorEqual(blue.toneColor, ColorScheme.primary))
    }

    // A client whose own record was damaged after the store opened: the list shows the others
    // and, after the last row, how many could not be read; so does a search that meets it.
    function test_damagedClientIsCounted() {
        SalesTestShop.addClient("Amina Benali")
        SalesTestShop.addClient("Yacine Haddad")
        SalesTestShop.addClient("Karim Ali")
        verify(SalesTestShop.damageText("Yacine Haddad") > 0)
        const page = openPage()
        verify(!find(page, "listError").visible)
        compare(page.table.count, 2)
        compare(rowNamed(page, "Yacine Haddad"), null)
        verifyUnreadable(page, 1)

        submit(page.searchField, "a")
        compare(page.table.count, 2)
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

    // An account one of whose sales was damaged after the store opened: its row shows what is
    // left and the unpaid sales that can be read, and the list counts the damaged sale.
    function test_damagedSaleOfAnAccountIsCounted() {
        const owing = SalesTestShop.addClient("Owing")
        ClientTestShop.addSale(owing, 1, new Date(2025, 4, 1), true)
        ClientTestShop.addSale(owing, 1, new Date(2025, 4, 2), true)
        SalesTestShop.addClient("Healthy")
        const left = SalesTestShop.account(owing).amountLeft
        verify(SalesTestShop.damageText(SalesTestShop.purchases()[0].identifier) > 0)
        const page = openPage()

        const row = rowNamed(page, "Owing")
        const avatar = find(row, "clientAvatar")
        compare(find(avatar, "badge").count, "1")
        compare(avatar.error, "")
        compare(find(row, "amountLeftLabel").text, Format.plainNumber(left))
        compare(page.table.count, 2)
        verifyUnreadable(page, 1)
    }

    // The same account in the details: its figures, the sales that can be read, and the count
    // of the damaged one under them, on each tab.
    function test_detailsCountADamagedSale() {
        const owing = SalesTestShop.addClient("Owing")
        const first = ClientTestShop.addSale(owing, 1, new Date(2025, 4, 1), true)
        const second = ClientTestShop.addSale(owing, 1, new Date(2025, 4, 2), true)
        verify(SalesTestShop.damageText(SalesTestShop.purchases()[0].identifier) > 0)
        const page = openPage()
        mouseClick(rowNamed(page, "Owing"))
        const dialog = waitForPopupItem("clientDetailsContent")

        function checkCount(panel) {
            const line = findShown(panel, "unreadableRecords")
            verify(line, "no count shown")
            compare(find(line, "unreadableRecordsText").text, "Records that could not be read: 1")
            verify(!findShown(panel, "listError"))
        }

        const profile = find(dialog, "profilePanel")
        checkCount(profile)
        verify(findShown(profile, "totalCreditTile"))
        compare(find(profile, "profileAvatar").error, "")

        mouseClick(find(dialog, "creditTab"))
        tryCompare(find(dialog, "clientTabs"), "currentIndex", 1)
        const credit = find(dialog, "creditPanel")
        checkCount(credit)
        // Both sales are the account's, the damaged one too.
        compare(find(find(credit, "purchaseCountTile"), "tileSubtitle").text, "2")

        const purchases = find(dialog, "purchasesPanel")
        mouseClick(find(dialog, "purchaseTab"))
        tryCompare(purchases, "built", true)
        compare(purchases.purchases.length, 1)
        compare(purchases.purchases[0].purchaseId, second)
        verify(first !== second)
        checkCount(purchases)
        closeDialog(dialog)
    }

    function test_detailsTabs() {
        const amina = SalesTestShop.addClient("amina")
        const associated = ClientTestShop.addSale(amina, 3, new Date(2025, 4, 3), false, 2)
        const credit = ClientTestShop.addSale(amina, 1, new Date(2025, 4, 1), true, 3)
        const page = openPage()
        mouseClick(rowNamed(page, "amina"))
        const dialog = waitForPopupItem("clientDetailsContent")
        compare(find(dialog, "clientTabs").currentIndex, 0)

        // A client without any e-mail value.
        const profile = find(dialog, "profilePanel")
        compare(find(find(profile, "emailTile"), "tileSubtitle").text, "Not Available")
        compare(find(find(profile, "clientTile"), "tileTitle").text, "amina")
        compare(find(find(profile, "totalCreditTile"), "tileTitle").text, "0.0")
        compare(find(profile, "profileAvatar").badgeTone, "unpaid")

        mouseClick(find(dialog, "creditTab"))
        tryCompare(find(dialog, "clientTabs"), "currentIndex", 1)
        const creditPanel = find(dialog, "creditPanel")
        compare(find(find(creditPanel, "purchaseCountTile"), "tileSubtitle").text, "1")
        compare(find(find(creditPanel, "accountAmountTile"), "tileSubtitle").text, "0.0")

        const purchases = find(dialog, "purchasesPanel")
        verify(!purchases.built)
        mouseClick(find(dialog, "purchaseTab"))
        tryCompare(purchases, "built", true)
        compare(purchases.purchases.length, 2)
        // The credit sale of 1 May comes before the sale of 3 May.
        compare(purchases.purchases[0].purchaseId, credit)
        compare(purchases.purchases[1].purchaseId, associated)
        const shown = labelTexts(purchases)
        verify(shown.includes("Purchases#00" + credit), shown)
        verify(shown.includes("items:3"), shown)

        // A sale opens its own details.
        const tiles = findAll(purchases, "purchaseTile")
        compare(tiles.length, 2)
        // Laid out before the click lands.
        tryVerify(() => tiles[0].y !== tiles[1].y)
        mouseClick(tiles.find(item => item.modelData.purchaseId === credit))
        const idTile = waitForPopupItem("idTile")
        compare(find(idTile, "tileTitle").text, String(credit))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !idTile.visible)
        closeDialog(dialog)
    }

    Component {
        id: formComponent
        ClientForm {}
    }

    function test_detailsKeepTheirClientOverAReload() {
        SalesTestShop.addClient("Amina")
        const page = openPage()
        mouseClick(page.table.rowAt(0))
        const dialog = waitForPopupItem("clientDetailsContent")
        const clientTile = find(find(dialog, "profilePanel"), "clientTile")
        compare(find(clientTile, "tileTitle").text, "Amina")

        // A client saved meanwhile takes the first row when page 1 loads again.
        const form = createTemporaryObject(formComponent, testCase)
        compare(form.createClient("Bilal", "", ""), ClientForm.Saved)
        tryVerify(() => firstRowName(page) === "Bilal")
        compare(find(clientTile, "tileTitle").text, "Amina")
        closeDialog(dialog)
    }

    function test_emptyEmailShowsEmptyLine() {
        const page = openPage()
        mouseClick(find(page, "mainButton"))
        typeInto(waitForPopupItem("fullNameField").field, "Karim")
        const form = findInPopups("clientFormContent")
        mouseClick(find(form, "saveButton"))
        waitClosed(form)
        tryCompare(page.table, "count", 1)

        mouseClick(page.table.rowAt(0))
        const dialog = waitForPopupItem("clientDetailsContent")
        const profile = find(dialog, "profilePanel")
        compare(find(find(profile, "emailTile"), "tileSubtitle").text, "")
        compare(find(find(profile, "phoneTile"), "tileTitle").text, " ")
        mouseClick(find(dialog, "purchaseTab"))
        const purchases = find(dialog, "purchasesPanel")
        tryCompare(purchases, "built", true)
        compare(purchases.purchases.length, 0)
        closeDialog(dialog)
    }
}

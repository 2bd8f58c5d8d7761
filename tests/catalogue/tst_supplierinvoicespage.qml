import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting

// The supplier invoices page: the list and its search, the details with the amount left and
// its raising, and the dialog that creates an invoice, against a temporary store.
CatalogueTestCase {
    id: testCase
    name: "SupplierInvoicesPage"

    Component {
        id: pageComponent
        SupplierInvoicesPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page.builtLoading)
        tryCompare(page, "builtLoading", false)
        return page
    }

    function test_pagesAndSearch() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const omar = CatalogueTestShop.addSupplier("Omar", "Saidi", "0666")
        for (let i = 0; i < 13; ++i)
            CatalogueTestShop.addInvoice("inv-" + i, 1500, 0, i < 3 ? omar : ali, 13 - i)
        const page = openPage()
        compare(page.table.count, 12)
        const first = labelTexts(page.table.rowAt(0))
        verify(first.includes("inv-12") && first.includes("1500.0"), first)
        click(find(page, "loadMoreButton"))
        tryCompare(page.table, "count", 13)

        submit(page.searchField, "OMAR")
        compare(page.table.count, 3)
        page.searchField.text = ""
        submit(page.searchField, "INV-1")
        compare(page.table.count, 4) // inv-1, inv-10, inv-11, inv-12
    }

    // The name's drawn text starts beside the badge, not under it, in both directions and
    // at a narrow and a wide page; the badge keeps its size.
    function test_badgeKeepsClearOfTheName() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("c233b571-3e2a-4c1d-9f0e-7a6b5c4d3e2f", 1500, 0, ali)
        const page = openPage()
        const row = page.table.rowAt(0)
        const badge = find(row, "badge")
        const name = find(row, "nameLabel")
        compare(badge.width, 60)
        const left = item => item.mapToItem(row, 0, 0).x
        // The drawn text's edges, wherever its alignment puts it in the label.
        const textLeft = () => name.effectiveHorizontalAlignment === Text.AlignRight
                ? left(name) + name.width - name.rightPadding - name.contentWidth
                : left(name) + name.leftPadding
        const textRight = () => textLeft() + name.contentWidth
        for (const width of [900, 1280]) {
            page.width = width
            for (const mirrored of [false, true]) {
                page.LayoutMirroring.enabled = mirrored
                page.LayoutMirroring.childrenInherit = true
                tryVerify(() => name.contentWidth > 0 && (mirrored ? textRight() <= left(badge)
                                                                   : left(badge) + badge.width <= textLeft()),
                          5000, width + (mirrored ? " mirrored" : "") + ": badge " + left(badge)
                          + " to " + (left(badge) + badge.width) + ", name " + textLeft() + " to " + textRight())
            }
        }
        page.LayoutMirroring.enabled = false
    }

    function test_raiseAmountPaid() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("a1", 800, 300, ali)
        const page = openPage()
        click(page.table.rowAt(0))
        const left = waitForPopupItem("amountLeftEntry")
        compare(find(left, "entryValue").text, "500.0")
        compare(find(findInPopups("supplierEntry"), "entryValue").text, "Ali")
        const button = find(left, "updateAmountButton")
        verify(button.enabled)

        click(button)
        const field = waitForPopupItem("amountField")
        // An empty amount does nothing; a comma is no amount.
        click(findInPopups("updateButton"))
        verify(field.visible)
        typeInto(field.field, "12,5")
        click(findInPopups("updateButton"))
        compare(field.errorText, "Please enter an amount greater than 0")
        compare(CatalogueTestShop.invoices()[0].amountPaid, 300)

        // Whole cents only: a third decimal is refused, not rounded.
        retype(field, "499.995")
        click(findInPopups("updateButton"))
        compare(field.errorText, "Please enter an amount with at most two decimals")
        compare(CatalogueTestShop.invoices()[0].amountPaid, 300)

        // Never beyond what is left to pay.
        retype(field, "500.5")
        click(findInPopups("updateButton"))
        compare(field.errorText, "Amount paid should be less than or equal to the total amount")
        compare(CatalogueTestShop.invoices()[0].amountPaid, 300)

        retype(field, "500")
        click(findInPopups("updateButton"))
        tryVerify(() => findInPopups("amountField") === null)
        compare(CatalogueTestShop.invoices()[0].amountPaid, 800)
        compare(find(left, "entryValue").text, "0.0")
        verify(!button.enabled)
    }

    // An invoice whose supplier cannot be read (its record damaged): the details say why under
    // "Supplier", not an empty entry as for an invoice without one; its own amounts stay.
    function test_detailsOfDamagedSupplierSayWhy() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("a1", 800, 300, ali)
        verify(CatalogueTestShop.damageText("0555") > 0)
        // Read once, by the dialog.
        ignoreWarning(/could not read the supplier of an invoice/)
        const page = openPage()
        click(page.table.rowAt(0))
        compare(find(waitForPopupItem("amountLeftEntry"), "entryValue").text, "500.0")

        const error = findInPopups("supplierError")
        verify(error.visible)
        verify(error.text.startsWith("Error: "), error.text)
        verify(error.text.includes("damaged"), error.text)
        verify(!error.text.includes("MDB_"), error.text)
        compare(error.textFormat, Text.PlainText)
        verify(!findInPopups("supplierEntry").visible)
    }

    function test_idOpensThePreview() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("a1", 800, 300, ali)
        const page = openPage()
        click(page.table.rowAt(0))
        click(waitForPopupItem("idEntry"))
        verify(waitForPopupItem("invoicePreview"))
    }

    function test_createInvoice() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addBillingLine("Sugar", 150, 3, 10)
        CatalogueTestShop.addBillingLine("Salt", 50, 1, 20)
        CatalogueTestShop.addBillingLine("Old", 10, 1, 181)
        const page = openPage()
        click(find(page, "mainButton"))
        const chooser = waitForPopupItem("lineChooser")
        const amount = findInPopups("amountField")
        const identifier = findInPopups("identifierField")
        tryVerify(() => identifier.text.length === 36)
        compare(chooser.items.length, 2) // the 3-hour-old line is not offered

        // Nothing chosen, nothing typed: both refuse.
        click(findInPopups("headerAction"))
        compare(find(chooser, "errorLabel").text, "This field is required")
        compare(amount.errorText, "This field is required")

        // Editing the identifier lasts until the next tick.
        retype(identifier, "typed")
        click(find(chooser, "chooseButton"))
        const list = find(chooser.dialog, "chooserList")
        tryVerify(() => chooser.dialog.opened && list.itemAtIndex(1) !== null)
        verify(list.itemAtIndex(0).text.includes("Quantity :3"), list.itemAtIndex(0).text)
        click(list.itemAtIndex(0))
        click(list.itemAtIndex(1))
        click(find(chooser.dialog, "confirmChoice"))
        tryVerify(() => !chooser.dialog.visible)
        compare(chooser.chosenValues.length, 2)
        verify(identifier.text !== "typed")
        verify(labelTexts(amount).includes("should equal or less than 500.0 "), labelTexts(amount))

        retype(amount, "500.5")
        click(findInPopups("headerAction"))
        compare(amount.errorText, "Amount paid should be less than or equal to the total amount")
        retype(amount, "0.004")
        click(findInPopups("headerAction"))
        compare(amount.errorText, "Please enter an amount with at most two decimals")
        retype(amount, "500")
        click(findInPopups("headerAction"))
        compare(ShortMessage.text, "Please select a supplier")

        chooseEntry(findInPopups("supplierDropDown"), "Ali Haddad")
        const shownIdentifier = identifier.text
        click(findInPopups("headerAction"))
        tryVerify(() => findInPopups("lineChooser") === null)

        const stored = CatalogueTestShop.invoices()
        compare(stored.length, 1)
        compare(stored[0].name, shownIdentifier)
        compare(stored[0].totalPrice, 500)
        compare(stored[0].amountPaid, 500)
        compare(stored[0].supplierFirstName, "Ali")
        compare(stored[0].lineCount, 2)
        tryCompare(page.table, "count", 1)
    }

    function test_doublePressCreatesOneInvoice() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addBillingLine("Sugar", 150, 3, 10)
        const page = openPage()
        click(find(page, "mainButton"))
        const chooser = waitForPopupItem("lineChooser")
        tryVerify(() => findInPopups("identifierField").text.length === 36)
        click(find(chooser, "chooseButton"))
        const list = find(chooser.dialog, "chooserList")
        tryVerify(() => chooser.dialog.opened && list.itemAtIndex(0) !== null)
        click(list.itemAtIndex(0))
        click(find(chooser.dialog, "confirmChoice"))
        tryVerify(() => !chooser.dialog.visible)
        retype(findInPopups("amountField"), "450")
        chooseEntry(findInPopups("supplierDropDown"), "Ali Haddad")
        pressTwice(findInPopups("headerAction"))
        tryVerify(() => findInPopups("lineChooser") === null)
        compare(CatalogueTestShop.invoices().length, 1)
    }

    function turnWheelOver(item) {
        const window = item.Window.window
        const centre = item.mapToItem(window.contentItem, item.width / 2, item.height / 2)
        for (let turn = 0; turn < 3; ++turn)
            mouseWheel(window.contentItem, centre.x, centre.y, 0, -120)
    }

    // The line chooser opens over the invoice form, itself a modal dialog: the wheel
    // scrolls the chooser's list.
    function test_wheelScrollsTheLineChooser() {
        for (let i = 0; i < 30; ++i)
            CatalogueTestShop.addBillingLine("Line " + i, 10, 1, 5)
        const page = openPage()
        click(find(page, "mainButton"))
        const chooser = waitForPopupItem("lineChooser")
        click(find(chooser, "chooseButton"))
        const list = find(chooser.dialog, "chooserList")
        tryVerify(() => chooser.dialog.opened && list.itemAtIndex(0) !== null)
        verify(list.contentHeight > list.height * 2)

        turnWheelOver(list)
        tryVerify(() => list.contentY > list.originY + 20, 2000, "contentY " + list.contentY)
    }

    // The preview opens over the invoice's details, a modal dialog: the wheel scrolls its pages.
    function test_wheelScrollsTheInvoicePreview() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("a1", 800, 300, ali, 0, 80)
        const page = openPage()
        click(page.table.rowAt(0))
        click(waitForPopupItem("idEntry"))
        const preview = waitForPopupItem("invoicePreview")
        tryCompare(preview, "building", false)
        const pages = find(preview, "previewPages")
        verify(preview.document.pageCount > 1)
        tryVerify(() => pages.contentHeight > pages.height)

        turnWheelOver(pages)
        tryVerify(() => pages.contentY > pages.originY + 20, 2000, "contentY " + pages.contentY)
    }

    function payFromRow(page, amount, twice, leftBefore) {
        click(page.table.rowAt(0))
        const left = waitForPopupItem("amountLeftEntry")
        compare(find(left, "entryValue").text, leftBefore)
        const button = find(left, "updateAmountButton")
        click(button)
        const field = waitForPopupItem("amountField")
        typeInto(field.field, amount)
        if (twice)
            pressTwice(findInPopups("updateButton"))
        else
            click(findInPopups("updateButton"))
        tryVerify(() => findInPopups("amountField") === null)
        // A press outside closes the details.
        mouseClick(testCase, 5, 5)
        tryVerify(() => findInPopups("amountLeftEntry") === null)
    }

    // Paid once from the search results, then from the list row read before: the second
    // payment adds to the first, and a double press pays once.
    function test_paymentsAddUpWhateverRowTheyComeFrom() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("a1", 800, 300, ali)
        const page = openPage()
        submit(page.searchField, "a1")
        compare(page.table.count, 1)
        payFromRow(page, "100", true, "500.0")
        compare(CatalogueTestShop.invoices()[0].amountPaid, 400)

        page.searchField.text = ""
        submit(page.searchField, "")
        // The list's row shows the payment made from the search results.
        payFromRow(page, "100", false, "400.0")
        compare(CatalogueTestShop.invoices()[0].amountPaid, 500)
    }
}

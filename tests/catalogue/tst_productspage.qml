import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting

// The products page as the shopkeeper uses it: the list and its pages, the search, the details,
// the product form (add, edit, its refusals) and the categories, against a temporary store.
CatalogueTestCase {
    id: testCase
    name: "ProductsPage"

    Component {
        id: pageComponent
        ProductsPage {
            width: testCase.width
            height: testCase.height
        }
    }

    // The page in a window of one of the program's sizes, where the window leaves it: under
    // the app bar, beside the rail or above the bottom bar.
    Component {
        id: windowComponent
        Window {
            id: shopWindow
            property real appBar: 64
            property real rail: 0
            property real bottomBar: 0
            readonly property alias page: windowPage
            visible: true

            ProductsPage {
                id: windowPage
                x: shopWindow.rail
                y: shopWindow.appBar
                width: shopWindow.width - x
                height: shopWindow.height - y - shopWindow.bottomBar
            }
        }
    }

    function windowSizes_data() {
        return [
            { tag: "1280 x 800, rail", width: 1280, height: 800, rail: 80, bottomBar: 0 },
            { tag: "900 x 700, bottom bar", width: 900, height: 700, rail: 0, bottomBar: 82 }
        ]
    }

    function openPage(window) {
        const page = window ? window.page : createTemporaryObject(pageComponent, testCase)
        // Opening shows the waiting indicator until the first page is read.
        verify(page.productTab.builtLoading)
        verify(!find(page, "loadMoreButton").visible)
        tryCompare(page.productTab, "builtLoading", false)
        return page
    }

    function rowTexts(page, index) {
        return labelTexts(page.productTab.table.rowAt(index))
    }

    function openForm(page) {
        click(find(page, "addProductButton"))
        return waitForPopupItem("nameField")
    }

    function test_pagesOfTwelve() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        for (let i = 0; i < 30; ++i)
            CatalogueTestShop.addProduct("Product " + i, "code" + i, ali, 30 - i)
        const page = openPage()
        const table = page.productTab.table
        compare(table.count, 12)
        // Newest first, with its price, supplier and phone.
        const first = rowTexts(page, 0)
        verify(first.includes("Product 29"), first)
        verify(first.includes("150.0DA"), first)
        verify(first.includes("Ali"), first)
        verify(first.includes("0555123456"), first)

        for (const expected of [24, 30, 30]) {
            click(find(page, "loadMoreButton"))
            tryCompare(table, "count", expected)
            tryVerify(() => find(page, "loadMoreButton").visible)
        }
        compare(ProductProvider.page, 4)
    }

    // One product damaged on disk: the pages of twelve show the others, and after the last
    // row how many could not be read; it keeps its place, so the next page neither skips nor
    // repeats a product. A search that meets it says so too.
    function test_damagedProductIsCounted() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        for (let i = 0; i < 14; ++i)
            CatalogueTestShop.addProduct("Product " + i, "code" + i, ali, 14 - i)
        verify(CatalogueTestShop.damageText("Product 10") > 0)
        // The rows come after the page is drawn, as in the program.
        ProductProvider.loadDelay = 100
        const page = openPage()
        const table = page.productTab.table
        verify(!find(page, "listError").visible)
        compare(table.count, 11)
        verifyUnreadable(page, 1)
        click(find(page, "loadMoreButton"))
        tryCompare(table, "count", 13)
        verifyUnreadable(page, 1)
        const names = []
        for (let i = 0; i < table.count; ++i)
            names.push(table.rowAt(i).name)
        compare(new Set(names).size, 13)
        verify(!names.includes("Product 10"), names)

        submit(page.productTab.searchField, "product")
        compare(table.count, 13)
        verifyUnreadable(page, 1)
    }

    function verifyUnreadable(page, count) {
        const line = find(page, "unreadableRecords")
        verify(line.visible)
        const text = find(line, "unreadableRecordsText")
        compare(text.text, "Records that could not be read: " + count)
        compare(text.textFormat, Text.PlainText)
        const table = page.productTab.table
        const last = table.rowAt(table.count - 1)
        // Placed once the rows are.
        tryVerify(() => line.mapToItem(null, 0, 0).y >= last.mapToItem(null, 0, last.height).y)
        const more = find(page, "loadMoreButton")
        tryVerify(() => !more.visible
                  || more.mapToItem(null, 0, 0).y >= line.mapToItem(null, 0, line.height).y)
        // The table takes the height of its rows and that line, so the page scrolls to its end.
        const rows = find(table, "rowsAndLoadMore")
        tryCompare(rows, "height", rows.implicitHeight)
        tryVerify(() => page.flickable.contentHeight
                  >= rows.mapToItem(page.flickable.contentItem, 0, rows.implicitHeight).y)
    }

    function openWindow(data) {
        const window = createTemporaryObject(windowComponent, testCase, {
            width: data.width, height: data.height, rail: data.rail, bottomBar: data.bottomBar })
        tryVerify(() => window.visible && window.page.height > 0)
        return window
    }

    // A short list stands as a long one does: the table right after the search field, every
    // row in sight above the bottom bar, and "Add Product" kept in its place as products come.
    function test_shortListFollowsTheSearch_data() {
        return windowSizes_data()
    }

    function test_shortListFollowsTheSearch(data) {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        for (const name of ["Milk 1L", "Yogurt", "Butter 250g"])
            CatalogueTestShop.addProduct(name, name, ali)
        const page = openPage(openWindow(data))
        const tab = page.productTab
        compare(tab.table.count, 3)
        settle(page)
        const top = item => item.mapToItem(page, 0, 0).y
        const bottom = item => item.mapToItem(page, 0, item.height).y
        fuzzyCompare(top(tab.table) - bottom(tab.searchField), tab.spacing, 0.5)
        compare(page.flickable.contentY, 0)
        const last = tab.table.rowAt(2)
        verify(bottom(last) <= page.height,
               "the last row ends at " + bottom(last) + ", under the page's end at " + page.height)

        const add = find(page, "addProductButton")
        const before = add.mapToItem(page, 0, 0)
        CatalogueTestShop.addProduct("Cheese", "Cheese", ali)
        ProductProvider.reload()
        tryCompare(tab.table, "count", 4)
        settle(page)
        const after = add.mapToItem(page, 0, 0)
        compare(after.x, before.x)
        compare(after.y, before.y)
        fuzzyCompare(top(tab.table) - bottom(tab.searchField), tab.spacing, 0.5)
    }

    // Scrolled, the product form's fields pass under its header band, none drawn over it: the
    // band looks the same with the form as without it.
    function test_formPassesUnderItsHeader_data() {
        return windowSizes_data()
    }

    function test_formPassesUnderItsHeader(data) {
        const window = openWindow(data)
        const page = openPage(window)
        click(find(page, "addProductButton"))
        const band = waitForPopupItem("headerBand", 3000, window)
        // Drawn once the dialog has grown in.
        const dialogItem = band.parent.parent
        const grown = () => dialogItem.opacity === 1 && dialogItem.scale === 1
        for (let waited = 0; waited < 15000 && !grown(); waited += 50)
            wait(50)
        verify(grown(), "the form grown in: opacity " + dialogItem.opacity + ", scale "
               + dialogItem.scale + ", " + dialogItem + " visible " + dialogItem.visible)
        const flick = Array.from(band.parent.children).find(item => item instanceof Flickable)
        const code = findInPopups("codeField", window)
        // Scrolled until the Codebar field lies under the band, down to its bar.
        const codeTop = code.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.min(codeTop - 20, flick.contentHeight - flick.height)
        tryCompare(band, "height", 56)
        const codeInBand = code.mapToItem(band, 0, 0).y
        verify(codeInBand >= 0 && codeInBand <= 40, "the Codebar field at " + codeInBand)
        // The window's picture: grabImage() places an item by its place in its parent.
        settle(band)
        const withForm = grabImage(window.contentItem)
        const form = code.parent
        form.opacity = 0
        const withoutForm = grabImage(window.contentItem)
        form.opacity = 1
        // Counted past a rounding step: a gradient drawn twice may differ by one in a channel.
        const at = band.mapToItem(null, 0, 0)
        let shown = 0
        for (let y = Math.ceil(at.y); y < at.y + band.height; ++y) {
            for (let x = Math.ceil(at.x); x < at.x + band.width; ++x) {
                const a = withForm.pixel(x, y)
                const b = withoutForm.pixel(x, y)
                if (Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b)) > 0.05)
                    ++shown
            }
        }
        compare(shown, 0, "pixels of the form drawn over the band")
    }

    // Choosing another destination while the list loads: the load ends quietly.
    function test_closedDuringLoad() {
        CatalogueTestShop.addProduct("Milk", "6130001", -1)
        const page = pageComponent.createObject(testCase)
        verify(page.productTab.builtLoading)
        page.destroy()
        tryCompare(ProductProvider, "isLoading", false)
        compare(ProductProvider.products.count, 1)
    }

    function test_emptyCatalogue() {
        const page = openPage()
        compare(page.productTab.table.count, 0)
        verify(find(page, "loadMoreButton").visible)
    }

    function test_searchOnSubmit() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addProduct("Fresh Milk 1L", "6130001", ali, 10, "Whole milk")
        CatalogueTestShop.addProduct("Sugar", "6130002", ali)
        const page = openPage()
        const search = page.productTab.searchField
        compare(page.productTab.table.count, 2)

        submit(search, "MILK")
        compare(page.productTab.table.count, 1)
        const texts = rowTexts(page, 0)
        verify(texts.includes("Fresh Milk 1L") && texts.includes("Whole milk"), texts)
        verify(!find(page, "loadMoreButton").visible)

        // Clearing the field alone changes nothing until the list notifies again.
        search.text = ""
        compare(page.productTab.table.count, 1)
        verify(!find(page, "loadMoreButton").visible)
        keyClick(Qt.Key_Return)
        compare(page.productTab.table.count, 2)
        verify(find(page, "loadMoreButton").visible)
        // A product without description shows its name alone.
        const sugarRow = page.productTab.table.rowAt(0)
        verify(!find(sugarRow, "descriptionLabel").visible)
    }

    function test_detailsKeepProfitLocked() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addProduct("Milk", "6130001", ali)
        const page = openPage()
        click(page.productTab.table.rowAt(0))
        const name = waitForPopupItem("nameEntry")
        compare(find(name, "entryValue").text, "Milk")
        compare(find(findInPopups("priceSellingEntry"), "entryValue").text, "150.0 DA")
        compare(find(findInPopups("priceBoughtEntry"), "entryValue").text, "100.0 DA")
        compare(find(findInPopups("quantityEntry"), "entryValue").text, "10")
        compare(find(findInPopups("categoryEntry"), "entryValue").text, "")
        verify(find(findInPopups("profitGate"), "veil").visible)
        const card = labelTexts(findInPopups("supplierCard"))
        verify(card.includes("Ali") && card.includes("0555"), card)

        // The "BarCode" line opens the product's label.
        click(findInPopups("barcodeEntry"))
        compare(waitForPopupItem("labelText").text, "Milk || prix: 150.0DA")
        compare(findInPopups("barcodeView").text, "6130001")
    }

    // A product whose category or supplier cannot be read (its record damaged after the store
    // opened): the details say why where that category or supplier would be, never an empty
    // line as for a product without one; the product's own fields stay.
    function test_detailsOfDamagedLinkSayWhy_data() {
        return [
            // Read once, by the dialog.
            { tag: "category", damaged: "Dairy", reason: "categoryError", reads: 1,
              logged: /could not read the category of a product/ },
            // Read by the row (its first name, phone and reason), then by the dialog.
            { tag: "supplier", damaged: "0555", reason: "supplierError", reads: 4,
              logged: /could not read the supplier of a product/ },
        ]
    }

    function test_detailsOfDamagedLinkSayWhy(data) {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const dairy = CatalogueTestShop.addCategory("Dairy")
        CatalogueTestShop.addProduct("Milk", "6130001", ali, 0, "", dairy)
        verify(CatalogueTestShop.damageText(data.damaged) > 0)
        for (let i = 0; i < data.reads; ++i)
            ignoreWarning(data.logged)
        const page = openPage()
        const row = page.productTab.table.rowAt(0)
        const rowSupplier = find(row, "supplierLabel")
        click(row)
        compare(find(waitForPopupItem("nameEntry"), "entryValue").text, "Milk")

        const error = findInPopups(data.reason)
        verify(error.visible)
        verify(error.text.startsWith("Error: "), error.text)
        verify(error.text.includes("damaged"), error.text)
        verify(!error.text.includes("MDB_"), error.text)
        compare(error.textFormat, Text.PlainText)
        const card = labelTexts(findInPopups("supplierCard"))
        if (data.tag === "category") {
            verify(!findInPopups("categoryEntry").visible)
            // The supplier, still readable, shows as before.
            verify(card.includes("Ali") && card.includes("0555"), card)
            compare(rowSupplier.text, "Ali")
        } else {
            // So does the row, in place of the supplier's first name.
            verify(rowSupplier.text.startsWith("Error: \u2068"), rowSupplier.text)
            verify(rowSupplier.text.endsWith("\u2069"), rowSupplier.text)
            verify(rowSupplier.text.includes("damaged"), rowSupplier.text)
            verify(Qt.colorEqual(rowSupplier.color, ColorScheme.error))
            verify(!card.includes("0555"), card)
            compare(find(findInPopups("categoryEntry"), "entryValue").text, "Dairy")
            verify(!findInPopups("categoryError").visible)
        }
    }

    // A barcode reads left to right in every language: its text is isolated from the layout's
    // direction, so a right-to-left page cannot move its final mark to its front.
    function test_barcodeKeepsItsOwnDirection() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addProduct("Milk", "A-123.", ali)
        const page = openPage()
        page.LayoutMirroring.enabled = true
        page.LayoutMirroring.childrenInherit = true
        click(page.productTab.table.rowAt(0))
        const value = find(waitForPopupItem("barcodeEntry"), "entryValue")
        compare(value.text, "\u2066A-123.\u2069")
    }

    function test_addProduct() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        CatalogueTestShop.addCategory("Dairy", 5)
        const page = openPage()
        openForm(page)

        retype(findInPopups("nameField"), "Milk 1L")
        retype(findInPopups("priceBoughtField"), "100")
        retype(findInPopups("priceSellingField"), "150")
        retype(findInPopups("quantityField"), "1a2")
        compare(findInPopups("quantityField").text, "12") // only digits can be typed
        click(findInPopups("codeOptionsButton"))
        const enterCode = waitForPopupItem("enterCodeItem")
        click(enterCode)
        tryVerify(() => !enterCode.visible)
        const code = findInPopups("codeField").text
        verify(/^[0-9a-f]{8}-[0-9a-f]{4}-4$/.test(code), code)

        chooseEntry(findInPopups("categoryDropDown"), "1 Dairy")
        chooseEntry(findInPopups("supplierDropDown"), "Ali Haddad")
        compare(findInPopups("supplierDropDown").text, "Ali Haddad 0555123456")
        click(findInPopups("saveButton"))

        tryVerify(() => findInPopups("nameField") === null)
        const stored = CatalogueTestShop.latestProduct()
        compare(stored.name, "Milk 1L")
        compare(stored.quantity, 12)
        compare(stored.barCode, code)
        compare(stored.supplierName, "Ali")
        compare(stored.categoryName, "Dairy")
        compare(CatalogueTestShop.batchQuantities(stored.id), [12])
        // The list is reloaded with the new product.
        tryCompare(page.productTab.table, "count", 1)
    }

    function test_formRefusals() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        const page = openPage()
        openForm(page)

        // Required fields: each message under its field; the quantity starts at 0.
        findInPopups("quantityField").text = ""
        click(findInPopups("saveButton"))
        compare(findInPopups("nameField").errorText, "Please enter the name of the product")
        compare(findInPopups("priceBoughtField").errorText, "Please enter the price bought from the supplier")
        compare(findInPopups("priceSellingField").errorText, "Please enter the price selling to the customer")
        compare(findInPopups("quantityField").errorText, "Please enter the quantity of the product")

        retype(findInPopups("nameField"), "Milk")
        retype(findInPopups("priceBoughtField"), "12,5")
        retype(findInPopups("priceSellingField"), "20")
        retype(findInPopups("quantityField"), "3")
        // No supplier chosen: the short message, and the form stays.
        click(findInPopups("saveButton"))
        compare(ShortMessage.text, "Please select a supplier")
        verify(ShortMessage.shown)

        chooseEntry(findInPopups("supplierDropDown"), "Ali Haddad")
        click(findInPopups("saveButton"))
        compare(findInPopups("priceBoughtField").errorText,
                "Please use a point, not a comma, before the decimals")
        compare(findInPopups("priceSellingField").errorText, "")
        compare(CatalogueTestShop.productCount(), 0)
        retype(findInPopups("priceBoughtField"), "3.102.80")
        click(findInPopups("saveButton"))
        compare(findInPopups("priceBoughtField").errorText, "Please enter a valid number")
        compare(CatalogueTestShop.productCount(), 0)

        // A name of blanks is no name; prices run from 0 to the shop's ceiling.
        retype(findInPopups("nameField"), "   ")
        retype(findInPopups("priceBoughtField"), "1e308")
        retype(findInPopups("priceSellingField"), "-3")
        click(findInPopups("saveButton"))
        compare(findInPopups("nameField").errorText, "Please enter the name of the product")
        retype(findInPopups("nameField"), "Milk")
        click(findInPopups("saveButton"))
        compare(findInPopups("priceBoughtField").errorText, "Please enter an amount from 0 to 1000000000000")
        compare(findInPopups("priceSellingField").errorText, "Please enter an amount from 0 to 1000000000000")
        compare(CatalogueTestShop.productCount(), 0)

        // Cancel closes without saving.
        click(findInPopups("cancelButton"))
        tryVerify(() => findInPopups("nameField") === null)
        compare(CatalogueTestShop.productCount(), 0)
    }

    function test_editProduct() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const omar = CatalogueTestShop.addSupplier("Omar", "Saidi", "0666")
        CatalogueTestShop.addProduct("Milk", "6130001", ali)
        const page = openPage()
        click(find(page.productTab.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("editItem"))
        waitForPopupItem("nameField")

        compare(findInPopups("nameField").text, "Milk")
        compare(findInPopups("priceBoughtField").text, "100.0")
        compare(findInPopups("quantityField").text, "10")
        compare(findInPopups("supplierDropDown").text, "Ali Haddad 0555")
        compare(findInPopups("saveButton").text, "Update Product")

        retype(findInPopups("quantityField"), "15")
        chooseEntry(findInPopups("supplierDropDown"), "Omar Saidi")
        click(findInPopups("saveButton"))
        tryVerify(() => findInPopups("nameField") === null)

        const stored = CatalogueTestShop.latestProduct()
        compare(stored.quantity, 15)
        compare(stored.supplierName, "Omar")
        compare(CatalogueTestShop.batchQuantities(stored.id), [5])
        tryVerify(() => rowTexts(page, 0).includes("Omar"))
        verify(omar > ali)
    }

    function editRow(page, index) {
        click(find(page.productTab.table.rowAt(index), "rowMenuButton"))
        click(waitForPopupItem("editItem"))
        return waitForPopupItem("nameField")
    }

    function saveForm() {
        click(findInPopups("saveButton"))
        tryVerify(() => findInPopups("nameField") === null)
    }

    // Edited from the search results: the results are read again after the save, and a later
    // edit from them starts from what was stored, so a second save keeps the first one's change.
    function test_editFromSearchResultsKeepsEarlierEdit() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addProduct("Orange juice", "6130009", ali, 10, "Fresh")
        CatalogueTestShop.addProduct("Sugar", "6130002", ali)
        const page = openPage()
        submit(page.productTab.searchField, "orange")
        compare(page.productTab.table.count, 1)

        editRow(page, 0)
        compare(findInPopups("descriptionField").text, "Fresh")
        retype(findInPopups("descriptionField"), "Squeezed today")
        saveForm()
        tryVerify(() => rowTexts(page, 0).includes("Squeezed today"), 3000, String(rowTexts(page, 0)))
        compare(page.productTab.table.count, 1)

        editRow(page, 0)
        compare(findInPopups("descriptionField").text, "Squeezed today")
        retype(findInPopups("priceSellingField"), "175")
        saveForm()
        const stored = CatalogueTestShop.latestProduct()
        compare(stored.description, "Squeezed today")
        compare(stored.priceSelling, 175)
        tryVerify(() => rowTexts(page, 0).includes("175.0DA"), 3000, String(rowTexts(page, 0)))
    }

    // A form opened from a row read before a change elsewhere shows the stored product.
    function test_editFormReadsTheStoredProduct() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const milk = CatalogueTestShop.addProduct("Milk", "6130001", ali)
        const page = openPage()
        CatalogueTestShop.renameProduct(milk, "Milk 1L")
        editRow(page, 0)
        compare(findInPopups("nameField").text, "Milk 1L")
        findInPopups("cancelButton").clicked()
        tryVerify(() => findInPopups("nameField") === null)
    }

    function test_doublePressAddsOneProduct() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555123456")
        const page = openPage()
        openForm(page)
        retype(findInPopups("nameField"), "Milk 1L")
        retype(findInPopups("priceBoughtField"), "100")
        retype(findInPopups("priceSellingField"), "150")
        retype(findInPopups("quantityField"), "12")
        chooseEntry(findInPopups("supplierDropDown"), "Ali Haddad")
        pressTwice(findInPopups("saveButton"))
        tryVerify(() => findInPopups("nameField") === null)
        compare(CatalogueTestShop.productCount(), 1)
        compare(CatalogueTestShop.batchQuantities(CatalogueTestShop.latestProduct().id), [12])
    }

    function test_categories() {
        CatalogueTestShop.addCategory("Dairy", 40)
        const page = openPage()
        click(page.tabBar.itemAt(1))
        const panel = page.categoryPanel
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(panel.categories.count, 1)

        submit(panel.nameField, " Snacks ")
        compare(panel.nameField.text, "")
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(panel.categories.count, 2)
        const view = find(panel, "categoryView")
        tryVerify(() => view.itemAtIndex(1) !== null)
        verify(labelTexts(view.itemAtIndex(1)).includes(" Snacks "))

        click(find(view.itemAtIndex(0), "deleteCategoryButton"))
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(panel.categories.count, 1)
        tryVerify(() => labelTexts(view.itemAtIndex(0)).includes(" Snacks "))
    }

    // Enter pressed twice stores one category: the second press lands on the emptied field,
    // at once (while the list is read again) or once the list has been read again, as an
    // ordinary double press of 150 ms does. An empty field submitted on purpose still adds
    // its empty-named category.
    function test_doubleEnterAddsOneCategory_data() {
        return [
            { tag: "in a row", waitForList: false },
            { tag: "after the list is read again", waitForList: true },
        ]
    }

    function test_doubleEnterAddsOneCategory(data) {
        const page = openPage()
        click(page.tabBar.itemAt(1))
        const panel = page.categoryPanel
        tryCompare(panel.categories, "readState", CategoryListModel.Done)

        submit(panel.nameField, "Snacks")
        if (data.waitForList)
            tryCompare(panel.categories, "readState", CategoryListModel.Done)
        keyClick(Qt.Key_Return)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(panel.categories.count, 1)
        compare(panel.categories.data(panel.categories.index(0, 0), CategoryListModel.NameRole),
                "Snacks")

        // A name typed and erased again, then Enter: the empty name is meant.
        typeText("x")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Return)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(panel.categories.count, 2)
    }
    // A double press on a category's bin button deletes that category only: the list is read
    // again at once and the next category slides under the pointer, before and after the
    // read. Once the platform's double-click interval has passed, a press deletes again.
    function test_doublePressDeletesOneCategory() {
        CatalogueTestShop.addCategory("Dairy", 40)
        CatalogueTestShop.addCategory("Snacks", 20)
        CatalogueTestShop.addCategory("Bread", 10)
        const page = openPage()
        click(page.tabBar.itemAt(1))
        const panel = page.categoryPanel
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        const view = find(panel, "categoryView")
        tryVerify(() => view.itemAtIndex(0) !== null)
        const button = find(view.itemAtIndex(0), "deleteCategoryButton")
        settle(button)
        const window = button.Window.contentItem
        const point = button.mapToItem(window, button.width / 2, button.height / 2)
        mouseClick(window, point.x, point.y)
        wait(30)
        mouseClick(window, point.x, point.y)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(names(panel.categories), ["Snacks", "Bread"])
        verify(panel.deleteGuard.settling, "the interval has not passed yet")
        settle(view)
        mouseClick(window, point.x, point.y)
        compare(names(panel.categories), ["Snacks", "Bread"])

        tryCompare(panel.deleteGuard, "ready", true)
        mouseClick(window, point.x, point.y)
        tryCompare(panel.categories, "readState", CategoryListModel.Done)
        compare(names(panel.categories), ["Bread"])
    }

    function names(categories) {
        const found = []
        for (let i = 0; i < categories.count; ++i)
            found.push(categories.data(categories.index(i, 0), CategoryListModel.NameRole))
        return found
    }
}

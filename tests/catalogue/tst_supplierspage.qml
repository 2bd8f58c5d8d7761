import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting

// The suppliers page: the list, its search, the product thumbnails, the details and the
// dialogs that add and change a supplier, against a temporary store.
CatalogueTestCase {
    id: testCase
    name: "SuppliersPage"

    Component {
        id: pageComponent
        SuppliersPage {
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

    function openAddDialog(page) {
        click(find(page, "mainButton"))
        return waitForPopupItem("firstNameField")
    }

    function test_pagesAndSearch() {
        for (let i = 0; i < 14; ++i)
            CatalogueTestShop.addSupplier("Supplier " + i, "Haddad", "0777" + i, 14 - i)
        CatalogueTestShop.addSupplier("ALI", "Mansour", "0555111", 100)
        const page = openPage()
        compare(page.table.count, 12)
        verify(labelTexts(page.table.rowAt(0)).includes("Supplier 13"))
        click(find(page, "loadMoreButton"))
        tryCompare(page.table, "count", 15)

        submit(page.searchField, "ali")
        compare(page.table.count, 1)
        verify(!find(page, "loadMoreButton").visible)
        page.searchField.text = ""
        keyClick(Qt.Key_Return)
        compare(page.table.count, 15)
        submit(page.searchField, "0555")
        compare(page.table.count, 1)
    }

    function test_productThumbnails() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addSupplier("Omar", "Saidi", "0666", 10)
        for (let i = 0; i < 7; ++i)
            CatalogueTestShop.addProduct("Product " + i, "c" + i, ali)
        const page = openPage()
        const aliThumbs = find(page.table.rowAt(0), "thumbnails")
        compare(aliThumbs.productCount, 7)
        compare(find(aliThumbs, "moreBadge").visible, true)
        verify(labelTexts(aliThumbs).includes("+4"))
        verify(labelTexts(aliThumbs).includes("?"))
        const omarThumbs = find(page.table.rowAt(1), "thumbnails")
        verify(find(omarThumbs, "emptyLabel").visible)
    }

    // The badge stays in its own column, clear of the name, in both directions.
    function test_badgeKeepsClearOfTheName() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const page = openPage()
        const row = page.table.rowAt(0)
        const badge = find(row, "badge")
        const name = find(row, "firstNameLabel")
        for (const mirrored of [false, true]) {
            page.LayoutMirroring.enabled = mirrored
            page.LayoutMirroring.childrenInherit = true
            const left = item => item.mapToItem(row, 0, 0).x
            // The badge sits at the leading edge, the name after it.
            tryVerify(() => mirrored ? left(name) + name.width <= left(badge) && left(badge) > row.width / 2
                                     : left(badge) + badge.width <= left(name) && left(badge) < row.width / 2,
                      5000, "badge at " + left(badge) + ", name at " + left(name))
        }
        page.LayoutMirroring.enabled = false
    }

    function test_details() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addProduct("Milk", "c1", ali)
        const page = openPage()
        click(page.table.rowAt(0))
        const name = waitForPopupItem("nameEntry")
        compare(find(name, "entryValue").text, "Ali")
        compare(find(findInPopups("emailEntry"), "entryValue").text, "No Email")
        verify(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?$/.test(
                   find(findInPopups("createdAtEntry"), "entryValue").text))
        verify(labelTexts(findInPopups("productEntries").parent).includes("Milk"))
    }

    function test_createSupplier() {
        const page = openPage()
        openAddDialog(page)

        // Every field empty: the three required ones refuse, "Email" does not.
        click(findInPopups("headerAction"))
        compare(findInPopups("firstNameField").errorText, "This field is required")
        compare(findInPopups("lastNameField").errorText, "This field is required")
        compare(findInPopups("phoneField").errorText, "This field is required")
        compare(findInPopups("emailField").errorText, "")
        compare(CatalogueTestShop.suppliers().length, 0)
        // Blanks are no name.
        retype(findInPopups("firstNameField"), "   ")
        click(findInPopups("headerAction"))
        compare(findInPopups("firstNameField").errorText, "This field is required")

        retype(findInPopups("firstNameField"), "Ali")
        retype(findInPopups("lastNameField"), "Haddad")
        retype(findInPopups("phoneField"), "05a55")
        compare(findInPopups("phoneField").text, "0555") // only digits can be typed
        click(findInPopups("headerAction"))
        tryVerify(() => findInPopups("firstNameField") === null)

        const stored = CatalogueTestShop.suppliers()
        compare(stored.length, 1)
        compare(stored[0].phonenumber, "0555")
        compare(stored[0].email, "")
        // The list shows the new supplier after its reload.
        tryCompare(page.table, "count", 1)
    }

    function test_editSupplier() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        const page = openPage()
        click(find(page.table.rowAt(0), "rowMenuButton"))
        click(waitForPopupItem("editItem"))
        waitForPopupItem("firstNameField")
        compare(findInPopups("firstNameField").text, "Ali")
        compare(findInPopups("phoneField").text, "0555")
        compare(findInPopups("headerAction").text, "Update Supplier")

        retype(findInPopups("firstNameField"), "Karim")
        retype(findInPopups("phoneField"), "05x")   // the edit dialog takes any text
        click(findInPopups("headerAction"))
        tryVerify(() => findInPopups("firstNameField") === null)

        compare(CatalogueTestShop.suppliers()[0].firstName, "Karim")
        compare(CatalogueTestShop.suppliers()[0].phonenumber, "05x")
        // The row shows the change at once, in its old place.
        tryVerify(() => labelTexts(page.table.rowAt(0)).includes("Karim"))
    }

    function test_doublePressCreatesOneSupplier() {
        const page = openPage()
        openAddDialog(page)
        retype(findInPopups("firstNameField"), "Ali")
        retype(findInPopups("lastNameField"), "Haddad")
        retype(findInPopups("phoneField"), "0555")
        pressTwice(findInPopups("headerAction"))
        tryVerify(() => findInPopups("firstNameField") === null)
        compare(CatalogueTestShop.suppliers().length, 1)
    }

    function editRow(page, index) {
        click(find(page.table.rowAt(index), "rowMenuButton"))
        click(waitForPopupItem("editItem"))
        return waitForPopupItem("firstNameField")
    }

    // Changed from the search results, the supplier shows the change in the list too, and an
    // edit from the list starts from it: the second save keeps the first one's change.
    function test_editFromSearchThenListKeepsEarlierEdit() {
        CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addSupplier("Omar", "Saidi", "0666", 10)
        const page = openPage()
        submit(page.searchField, "ali")
        compare(page.table.count, 1)
        editRow(page, 0)
        retype(findInPopups("phoneField"), "0777")
        click(findInPopups("headerAction"))
        tryVerify(() => findInPopups("firstNameField") === null)

        page.searchField.text = ""
        submit(page.searchField, "")
        compare(page.table.count, 2)
        verify(labelTexts(page.table.rowAt(0)).includes("0777"), labelTexts(page.table.rowAt(0)))
        editRow(page, 0)
        compare(findInPopups("phoneField").text, "0777")
        retype(findInPopups("lastNameField"), "Mansour")
        click(findInPopups("headerAction"))
        tryVerify(() => findInPopups("firstNameField") === null)
        const ali = CatalogueTestShop.suppliers().find(supplier => supplier.firstName === "Ali")
        compare(ali.lastName, "Mansour")
        compare(ali.phonenumber, "0777")
    }
}

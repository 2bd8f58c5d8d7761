import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting

// The credit page: rows coloured by age and status, the search at every change, the
// details of an account and a payment taken through "Update Credit".
LedgerTestCase {
    id: testCase
    name: "CreditPage"

    readonly property string green: "#2e7d32"
    readonly property string orange: "#ef6c00"
    readonly property string red: "#c62828"
    property var shop: ({})

    Component {
        id: pageComponent
        CreditPage {
            width: testCase.width
            height: testCase.height
        }
    }

    function init() {
        resetShop()
        shop = {
            oil: SalesTestShop.addProduct("Oil", "6130010", 70, 100, 100),
            amina: SalesTestShop.addClient("Amina Benali")
        }
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(find(page, "waitingIndicator").visible)
        tryCompare(page, "builtLoading", false)
        return page
    }

    function badgeOf(row) {
        const badge = find(row, "creditBadge")
        return { ring: String(badge.ringColor), count: find(badge, "countBadge").children[0].text,
                 countColor: String(badge.countColor) }
    }

    function test_accountWithoutSales() {
        const page = openPage()
        compare(page.table.count, 1)
        const row = page.table.rowAt(0)
        compare(find(row, "statusWord").text, "Paid")
        compare(find(row, "clientNameLabel").text, "Amina Benali")
        compare(find(row, "amountLeftLabel").text, "0.0")
        compare(badgeOf(row), { ring: green, count: "0", countColor: green })

        click(row)
        verify(!waitForPopupItem("updateCreditButton").enabled)
        compare(findInPopups("statusTile").title, "Paid")
        compare(findInPopups("purchaseCountTile").subtitles[0], "0")
    }

    function test_rowColoursByAge_data() {
        return [
            { tag: "10 days", days: 10, ring: orange, countColor: orange },
            { tag: "20 days", days: 20, ring: red, countColor: orange },
            { tag: "40 days", days: 40, ring: red, countColor: red }
        ]
    }

    function test_rowColoursByAge(data) {
        sell([[shop.oil, 3]], 0, shop.amina) // 300 left, pending
        LedgerTestShop.ageAccount(shop.amina, data.days)
        const page = openPage()
        const row = page.table.rowAt(0)
        compare(find(row, "statusWord").text, "Unpaid")
        compare(find(row, "amountLeftLabel").text, "300.0")
        compare(badgeOf(row), { ring: data.ring, count: "0", countColor: data.countColor })
    }

    function test_badgesCountOpenSales() {
        sell([[shop.oil, 1]], 0, shop.amina) // pending
        sell([[shop.oil, 2]], 50, shop.amina) // in progress
        const page = openPage()
        compare(badgeOf(page.table.rowAt(0)).count, "1")
        click(page.table.rowAt(0))
        const badge = find(waitForPopupItem("clientTile"), "clientBadge")
        compare(find(badge, "countBadge").children[0].text, "2")
        // The first sale is not paid: orange.
        compare(String(badge.countColor), orange)
        const sales = findInPopups("purchaseTiles")
        compare(sales.count, 2)
        compare(find(sales.itemAt(1), "purchaseRest").text, "150.0 DA")
        compare(sales.itemAt(1).subtitles[0], "items:1")

        // A sale opens its own details.
        click(sales.itemAt(0))
        compare(waitForPopupItem("totalTile").title, "100.0DA")
    }

    // One sale of the account damaged on disk: the details list the sound sale and count the
    // other, and the list counts it too; a damaged client is said where its name would be.
    function test_damagedSaleAndClient() {
        sell([[shop.oil, 1]], 0, shop.amina) // pending, 100 left
        sell([[shop.oil, 2]], 50, shop.amina) // in progress, 150 left
        verify(SalesTestShop.damageText(SalesTestShop.purchases()[0].identifier) > 0)
        const page = openPage()
        const row = page.table.rowAt(0)
        compare(find(row, "clientNameLabel").text, "Amina Benali")
        compare(find(row, "amountLeftLabel").text, "250.0")
        verifyUnreadable(find(page, "unreadableRecords"))

        click(row)
        compare(waitForPopupItem("purchaseCountTile").subtitles[0], "2")
        compare(findInPopups("amountLeftTile").subtitles[0], "250.0")
        const sales = findInPopups("purchaseTiles")
        compare(sales.count, 1)
        compare(find(sales.itemAt(0), "purchaseRest").text, "150.0 DA")
        verify(!findInPopups("listError").visible)
        verifyUnreadable(findInPopups("unreadableRecords"))
        keyClick(Qt.Key_Escape)

        verify(SalesTestShop.damageText("Amina Benali") > 0)
        CreditProvider.loadPage()
        tryVerify(() => find(page.table.rowAt(0), "clientNameLabel").text === "The client could not be read")
        const name = find(page.table.rowAt(0), "clientNameLabel")
        compare(name.textFormat, Text.PlainText)
        verify(Qt.colorEqual(name.color, ColorScheme.error))
        compare(find(find(page, "unreadableRecords"), "unreadableRecordsText").text,
                "Records that could not be read: 2")
    }

    function verifyUnreadable(line) {
        verify(line.visible)
        compare(find(line, "unreadableRecordsText").text, "Records that could not be read: 1")
    }

    function test_failedPaymentSaysWhy() {
        sell([[shop.oil, 3]], 0, shop.amina) // 300 left
        const page = openPage()
        click(page.table.rowAt(0))
        click(waitForPopupItem("updateCreditButton"))
        const field = waitForPopupItem("amountField")
        retype(field, "50")
        SalesTestShop.failWrites("The disk is full")
        ignoreWarning(/could not apply the payment/)
        click(findInPopups("updateButton"))
        verify(ShortMessage.shown)
        compare(ShortMessage.text, "The payment could not be saved: The disk is full")
        // Both dialogs stay, the amount typed too, ready for another try.
        verify(field.visible)
        compare(field.text, "50")
        verify(findInPopups("clientTile") !== null)
        compare(SalesTestShop.account(shop.amina).amountLeft, 300)
        compare(find(page.table.rowAt(0), "amountLeftLabel").text, "300.0")
    }

    function test_payment() {
        sell([[shop.oil, 3]], 0, shop.amina) // 300 left
        const page = openPage()
        click(page.table.rowAt(0))
        click(waitForPopupItem("updateCreditButton"))
        const field = waitForPopupItem("amountField")
        verify(labelTexts(field).includes("Max Amount is 300.0"), labelTexts(field))

        click(findInPopups("updateButton"))
        compare(field.errorText, "Amount Paid is required")
        const refused = [["0", "Please enter an amount greater than 0"],
                         ["   ", "Amount Paid is required"],
                         ["abc", "Please enter a valid number"],
                         ["1,5", "Please use a point, not a comma, before the decimals"],
                         ["3.102.80", "Please enter a valid number"],
                         ["1e308", "Please enter an amount from 0 to 1000000000000"],
                         ["inf", "Please enter a valid number"],
                         ["-5", "Please enter an amount greater than 0"],
                         ["0.004", "Please enter an amount with at most two decimals"],
                         ["15.004", "Please enter an amount with at most two decimals"],
                         ["300.5", "The amount paid cannot be more than the amount left"]]
        for (const [typed, message] of refused) {
            retype(field, typed)
            click(findInPopups("updateButton"))
            compare(field.errorText, message, typed)
            verify(field.visible)
        }
        compare(SalesTestShop.account(shop.amina).amountLeft, 300)

        retype(field, "50")
        click(findInPopups("updateButton"))
        tryVerify(() => findInPopups("clientTile") === null)
        compare(SalesTestShop.account(shop.amina).amountLeft, 250)
        compare(SalesTestShop.totals().credit, 250)
        // The page holds the account as stored now.
        compare(find(page.table.rowAt(0), "amountLeftLabel").text, "250.0")
        compare(badgeOf(page.table.rowAt(0)).count, "1")

        // The amount typed last stays while the page is open.
        click(page.table.rowAt(0))
        click(waitForPopupItem("updateCreditButton"))
        compare(waitForPopupItem("amountField").text, "50")
        click(findInPopups("cancelButton"))
        tryVerify(() => findInPopups("amountField") === null)
        verify(findInPopups("clientTile") !== null)
    }

    function test_doublePressPaysOnce() {
        sell([[shop.oil, 3]], 0, shop.amina) // 300 left
        const page = openPage()
        click(page.table.rowAt(0))
        click(waitForPopupItem("updateCreditButton"))
        retype(waitForPopupItem("amountField"), "50")
        pressTwice(findInPopups("updateButton"))
        tryVerify(() => findInPopups("amountField") === null)
        compare(SalesTestShop.account(shop.amina).amountLeft, 250)
        compare(SalesTestShop.totals().credit, 250)
    }

    function test_paidInThreeDecimalSteps() {
        // 3090.75 paid as 1030.1 + 1030.3 + 1030.35: the sum of the payments is
        // 3090.7499999999995 in doubles, and nothing is left.
        const drum = SalesTestShop.addProduct("Oil drum", "6130020", 900, 1030.25, 10)
        sell([[drum, 3]], 0, shop.amina)
        const page = openPage()
        for (const amount of ["1030.1", "1030.3", "1030.35"]) {
            click(page.table.rowAt(0))
            click(waitForPopupItem("updateCreditButton"))
            retype(waitForPopupItem("amountField"), amount)
            click(findInPopups("updateButton"))
            tryVerify(() => findInPopups("clientTile") === null, 5000, amount)
        }
        const row = page.table.rowAt(0)
        compare(find(row, "statusWord").text, "Paid")
        compare(badgeOf(row), { ring: green, count: "0", countColor: green })
        click(row)
        compare(waitForPopupItem("statusTile").title, "Paid")
        verify(!findInPopups("updateCreditButton").enabled)
    }

    function test_splitPaymentsShowCents() {
        // 9.00 paid as 3.10 + 2.80 + 3.10: 3.1 left after two, then 0.0, and 9.0 paid.
        const bread = SalesTestShop.addProduct("Bread", "6130030", 2, 3, 10)
        sell([[bread, 3]], 0, shop.amina)
        const page = openPage()
        const expected = [["3.10", "5.9"], ["2.80", "3.1"], ["3.10", "0.0"]]
        for (const [amount, left] of expected) {
            click(page.table.rowAt(0))
            click(waitForPopupItem("updateCreditButton"))
            const field = waitForPopupItem("amountField")
            retype(field, amount)
            click(findInPopups("updateButton"))
            tryVerify(() => findInPopups("clientTile") === null, 5000, amount)
            compare(find(page.table.rowAt(0), "amountLeftLabel").text, left, amount)
        }
        click(page.table.rowAt(0))
        compare(waitForPopupItem("statusTile").title, "Paid")
        compare(findInPopups("amountPaidTile").subtitles[0], "9.0")
        compare(findInPopups("amountLeftTile").subtitles[0], "0.0")
        compare(SalesTestShop.account(shop.amina).amountPaid, 9)
        compare(SalesTestShop.account(shop.amina).amountLeft, 0)
    }

    function test_searchAtEveryChange() {
        const ali = SalesTestShop.addClient("Ali Haddad")
        LedgerTestShop.setClientPhone(ali, "0550 11 22")
        LedgerTestShop.setClientPhone(shop.amina, "0661 33 44")
        const page = openPage()
        compare(page.table.count, 2)
        verify(find(page, "loadMoreButton").visible)

        typeInto(page.searchField, "05")
        compare(page.table.count, 1)
        compare(find(page.table.rowAt(0), "clientNameLabel").text, "Ali Haddad")
        compare(find(page.table.rowAt(0), "clientPhoneLabel").text, "0550 11 22")
        verify(!find(page, "loadMoreButton").visible)

        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(page.table.count, 2)
        verify(find(page, "loadMoreButton").visible)
    }
}

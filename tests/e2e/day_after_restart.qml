import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales

// The program started again on the files that day_in_shop.qml left: the language, the
// unlocked dashboard and every figure of the day are as they were.
ShopDriver {
    name: "DayAfterRestart"

    function initTestCase() {
        startProgram()
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function test_01_languageKept() {
        compare(Translations.language, "en")
        compare(labelTexts(find(find(window.contentItem, "navigationRail"), "destination1"))[0],
                "Products")
    }

    function test_02_dashboardStillUnlocked() {
        const page = goTo(0)
        tryVerify(() => dashboardFigures(page)[1] === "651.0", 5000, JSON.stringify(dashboardFigures(page)))
        verify(!find(page, "veil").visible)
        compare(dashboardFigures(page), ["2", "651.0", "181.0", "0.0", "1", "3", "1", "0.0"])
    }

    function test_03_stockAfterTheSales_data() {
        return [
            { tag: "Milk 1L", quantity: "18" },
            { tag: "Yogurt", quantity: "38" },
            { tag: "Butter 250g", quantity: "9" }
        ]
    }

    function test_03_stockAfterTheSales(data) {
        const page = goTo(1)
        openProductDetails(page, data.tag)
        compare(entryValue("quantityEntry"), data.quantity)
        closePopupOf("nameEntry")
    }

    function test_04_supplierAndInvoice() {
        const suppliers = goTo(2)
        tryCompare(suppliers.table, "count", 1, 5000)
        verify(labelTexts(suppliers.table.rowAt(0)).includes("Karim"))
        const invoices = goTo(3)
        tryCompare(invoices.table, "count", 1, 5000)
        const row = labelTexts(invoices.table.rowAt(0))
        verify(row.includes("5300.0") && row.includes("3"), row)
    }

    function test_05_clientAccount() {
        const clients = goTo(6)
        tryCompare(clients.table, "count", 1, 5000)
        click(clients.table.rowAt(0))
        click(waitFor("creditTab"))
        compare(find(waitFor("accountAmountTile"), "tileSubtitle").text, "305.5")
        compare(find(onScreen("amountPaidTile"), "tileSubtitle").text, "305.5")
        compare(find(onScreen("amountLeftTile"), "tileSubtitle").text, "0.0")
        closePopupOf("creditTab")
    }

    // Both sales of the day, the newest first; the credit sale paid off since.
    function test_06_sales() {
        const page = goTo(4)
        tryCompare(page.table, "count", 2, 5000)
        const today = Qt.formatDate(new Date(), "d/M/yyyy")
        const expected = [["Purshace#002", "paid", "305.5DA"], ["Purshace#001", "paid", "345.5DA"]]
        for (let i = 0; i < 2; ++i) {
            const row = page.table.rowAt(i)
            compare(find(row, "nameLabel").text, expected[i][0])
            compare(find(row, "statusCell").text, expected[i][1])
            compare(find(row, "totalLabel").text, expected[i][2])
            compare(find(row, "dateLabel").text, today)
        }
    }
}

import QtQuick
import QtTest

// A credit sale of 3 x 3.00 with nothing paid at the checkout, paid on the credit page as
// 3.10, 2.80 and 3.10: every page shows the account to the cent. credit_after_restart.qml
// reads it again from the files this run leaves.
CreditDriver {
    name: "CreditInCents"

    function initTestCase() {
        startProgram()
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function test_01_shop() {
        addSupplier("Karim", "Benali", "0550123456")
        const products = goTo(1)
        tryCompare(products.productTab, "builtLoading", false, 5000)
        addProduct(products, "Bread", "6130030", "2", "3", "10")
        tryCompare(products.productTab.table, "count", 1, 5000)
        addClient("Amina Benali", "0661234567")
    }

    function test_02_creditSaleNothingPaid() {
        const screen = openCheckout()
        scan("6130030")
        scan("6130030")
        scan("6130030")
        tryCompare(screen.totalBox, "shownText", "9.00 DA", 3000)
        sellOnCredit(screen, "0", "Amina")
        leaveCheckout(screen)
        checkAccountShown("9.0", "0.0", "9.0", "Unpaid")
    }

    function test_03_twoPayments() {
        pay("3.10")
        pay("2.80")
        checkAccountShown("9.0", "5.9", "3.1", "Unpaid")
    }

    function test_04_lastPayment() {
        pay("3.10")
        checkAccountShown("9.0", "9.0", "0.0", "Paid")
    }
}

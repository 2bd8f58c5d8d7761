import QtQuick
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting
import "../support"

// What the purchases and credit page tests share: a fresh shop before each test, list loads
// without their one-second wait and sales made through the checkout.
KavorlentTestCase {
    id: testCase

    width: 1400
    height: 1000
    visible: true

    // Tests that add their own init() call this first.
    function init() {
        resetShop()
    }

    function resetShop() {
        failOnWarning(/.?/)
        SalesTestShop.reset()
        CheckoutProvider.clearCart()
        ShortMessage.hide()
        PurchaseProvider.loadDelay = 0
        CheckoutProvider.loadDelay = 0
        CreditProvider.loadDelay = 0
    }

    // Records a sale of the given [productId, quantity] lines through the checkout:
    // paid: undefined for a quick sale, else the amount paid now on the client's account.
    function sell(lines, paid, clientId) {
        CheckoutProvider.clearCart()
        for (const line of lines) {
            CheckoutProvider.addToCart(line[0])
            compare(CheckoutProvider.editQuantity(line[0], String(line[1])), CheckoutProvider.QuantityChanged)
        }
        const outcome = paid === undefined ? CheckoutProvider.quickSale()
                                           : CheckoutProvider.creditSale(String(paid), clientId)
        compare(outcome, CheckoutProvider.Recorded)
    }
}

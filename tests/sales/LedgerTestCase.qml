import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Sales
import Kavorlent.SalesTesting
import "../support/clicks.js" as Clicks

// What the purchases and credit page tests share: a fresh shop before each test, list loads
// without their one-second wait, sales made through the checkout, and finding, clicking and
// typing into what is on screen.
TestCase {
    id: testCase

    width: 1400
    height: 1000
    visible: true
    when: windowShown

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
        CreditProvider.loadDelay = 0
    }

    // The first item under `item` (popups and controls included) with that objectName.
    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = []
        if (item.contentItem && item.contentItem !== item)
            kids.push(item.contentItem)
        if (item.footer && item.footer.objectName !== undefined)
            kids.push(item.footer)
        if (item.children) {
            for (let i = 0; i < item.children.length; ++i)
                kids.push(item.children[i])
        }
        for (const kid of kids) {
            const found = find(kid, name)
            if (found)
                return found
        }
        return null
    }

    // The first visible item with that objectName in the open popups.
    function findInPopups(name) {
        return find(testCase.Overlay.overlay, name)
    }

    function waitForPopupItem(name) {
        tryVerify(() => {
            const item = findInPopups(name)
            return item !== null && item.visible
        }, 3000, "no " + name + " on screen")
        return findInPopups(name)
    }

    function click(item) {
        verify(item, "nothing to click")
        Clicks.settle(item.Window.contentItem)
        Clicks.ensureVisible(item)
        mouseClick(item)
    }

    function typeInto(field, text) {
        Clicks.ensureVisible(field)
        field.forceActiveFocus()
        for (const character of text)
            keyClick(character)
    }

    // Empties a LabeledTextField, then types into it as the user would.
    function retype(field, text) {
        field.text = ""
        typeInto(field.field, text)
    }

    function submit(field, text) {
        typeInto(field, text)
        keyClick(Qt.Key_Return)
    }

    function labelTexts(item) {
        const texts = []
        collectTexts(item, texts)
        return texts
    }

    function collectTexts(item, texts) {
        if (!item)
            return
        if (item.visible && item.text !== undefined && typeof item.text === "string" && item.text !== "")
            texts.push(item.text)
        if (item.contentItem && item.contentItem !== item)
            collectTexts(item.contentItem, texts)
        for (let i = 0; item.children && i < item.children.length; ++i)
            collectTexts(item.children[i], texts)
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

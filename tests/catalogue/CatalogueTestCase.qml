import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting
import "../support/clicks.js" as Clicks

// What the catalogue's page tests share: a fresh shop before each test, list loads without
// their one-second wait, and finding, clicking and typing into what is on screen.
TestCase {
    id: testCase

    width: 1400
    height: 1000
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.?/)
        CatalogueTestShop.reset()
        ShortMessage.hide()
        ProductProvider.loadDelay = 0
        SupplierProvider.loadDelay = 0
        SupplierInvoiceProvider.loadDelay = 0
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

    // Chooses the entry whose title is `title` in a SearchableDropDown.
    function chooseEntry(dropDown, title) {
        // A menu closing over the field may still take the first press.
        tryVerify(() => {
            if (!dropDown.popup.visible)
                click(find(dropDown, "dropDownButton"))
            return dropDown.popup.opened
        })
        const list = dropDown.list
        for (let i = 0; i < dropDown.shownEntries.length; ++i) {
            if (dropDown.shownEntries[i].title === title) {
                list.positionViewAtIndex(i, ListView.Contain)
                mouseClick(list.itemAtIndex(i))
                return
            }
        }
        fail("no entry " + title)
    }
}

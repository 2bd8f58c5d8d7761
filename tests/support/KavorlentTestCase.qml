import QtQuick
import QtQuick.Controls
import QtTest
import "clicks.js" as Clicks

// What every QML test shares: finding what is on screen (popups, controls and dialog footers
// included), clicking where the user would see the item, and typing as the user does.
TestCase {
    id: testCase

    when: windowShown

    // The first item under `item` (popups, controls and dialog footers included) that passes
    // `test`, searched depth first. The one walk of the tree every finder below goes through.
    function findWhere(item, test) {
        if (!item)
            return null
        if (test(item))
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
            const found = findWhere(kid, test)
            if (found)
                return found
        }
        return null
    }

    // The first item under `item` with that objectName.
    function find(item, name) {
        return findWhere(item, candidate => candidate.objectName === name)
    }

    // The same, among the visible items only.
    function findShown(item, name) {
        return findWhere(item, candidate => candidate.objectName === name && candidate.visible)
    }

    // Calls `visit` on every item under `item`, in the same order (a control's content item
    // comes twice: as itself and as a child).
    function eachItem(item, visit) {
        findWhere(item, candidate => {
            visit(candidate)
            return false
        })
    }

    // Every item under `item` with that objectName, each once.
    function findAll(item, name) {
        const found = []
        eachItem(item, candidate => {
            if (candidate.objectName === name && !found.includes(candidate))
                found.push(candidate)
        })
        return found
    }

    // The first visible label under `item` showing exactly `text`, or null.
    function findText(item, text) {
        return findWhere(item, candidate => candidate.text === text && candidate.visible)
    }

    // The first item with that objectName in the open popups of `window` (the test's own
    // when not given).
    function findInPopups(name, window) {
        return find(popupLayer(window), name)
    }

    // The first visible item with that objectName in the open popups, once there is one.
    function waitForPopupItem(name, timeout, window) {
        const overlay = popupLayer(window)
        tryVerify(() => findShown(overlay, name) !== null, timeout || 3000, "no " + name + " on screen")
        return findShown(overlay, name)
    }

    function popupLayer(window) {
        return window ? window.Overlay.overlay : testCase.Overlay.overlay
    }

    // The texts of the visible labels under `item`, in the order of the items.
    function labelTexts(item) {
        const texts = []
        eachItem(item, candidate => {
            if (candidate.visible && typeof candidate.text === "string" && candidate.text !== "")
                texts.push(candidate.text)
        })
        return texts
    }

    // Lays out what waits for a frame and scrolls the item into sight first, so that the
    // click lands where the user would see it.
    function click(item) {
        verify(item, "nothing to click")
        settle(item)
        Clicks.ensureVisible(item)
        mouseClick(item)
    }

    // Presses a button twice as a hurried hand does, where the user sees it: two clicks in a
    // row with no wait between them (the second lands on what the first left, a closing
    // dialog included), then a double-click's press and release for good measure when the
    // button is still there to take them.
    function pressTwice(item) {
        verify(item, "nothing to press")
        settle(item)
        Clicks.ensureVisible(item)
        const point = item.mapToItem(item.Window.contentItem, item.width / 2, item.height / 2)
        const window = item.Window.contentItem
        mouseClick(window, point.x, point.y)
        mouseClick(window, point.x, point.y)
        mouseDoubleClickSequence(window, point.x, point.y)
    }

    // Lays out what waits for a frame in the window and the popups around `item`.
    function settle(item) {
        Clicks.settle(item.Window.contentItem)
        Clicks.settle(item.Overlay.overlay)
    }

    // Keys to the item that has the focus, one character at a time.
    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function typeInto(field, text) {
        Clicks.ensureVisible(field)
        field.forceActiveFocus()
        typeText(text)
    }

    // Gives the field the focus with a click, as the user does, then types.
    function clickAndType(field, text) {
        mouseClick(field)
        tryVerify(() => field.activeFocus)
        typeText(text)
    }

    // Empties a labelled field (or a plain one), then types into it as the user would.
    function retype(field, text) {
        field.text = ""
        typeInto(field.field || field, text)
    }

    function submit(field, text) {
        typeInto(field, text)
        keyClick(Qt.Key_Return)
    }

    // Chooses the entry whose title is `title` in a SearchableDropDown.
    function chooseEntry(dropDown, title) {
        openDropDown(dropDown)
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

    // Opens a SearchableDropDown's list with its button.
    function openDropDown(dropDown) {
        // A menu closing over the field may still take the first press.
        tryVerify(() => {
            if (!dropDown.popup.visible)
                click(find(dropDown, "dropDownButton"))
            return dropDown.popup.opened
        })
    }
}

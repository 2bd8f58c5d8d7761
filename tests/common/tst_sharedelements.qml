import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import "../support"

KavorlentTestCase {
    id: testCase
    name: "SharedElements"
    width: 1200
    height: 800
    visible: true

    // An 8 by 8 red picture.
    readonly property string picture: "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR4nGM4ISeHFTEMLQkAkL9BAbKfPiIAAAAASUVORK5CYII="

    Component {
        id: detailsComponent
        DetailsDialog {
            Label { text: "entry" }
        }
    }
    Component {
        id: redEntryComponent
        DetailsDialog {
            Label { text: "ENTRY"; color: "#FF0000"; font.pixelSize: 32; font.bold: true }
        }
    }
    Component {
        id: fieldComponent
        LabeledTextField { width: 300 }
    }
    Component {
        id: cardComponent
        SectionCard {
            width: 400
            height: 200
            title: "Sales"
            icon: "dashboard"
            property var chosen: []
            property int taps: 0
            onTapped: taps++
            Label { text: "content" }
        }
    }
    Component {
        id: tableComponent
        ListTable {
            width: 900
            headers: ["", "Name", "Phone", "Products", "Last Update", ""]
            model: 3
            delegate: ListTableRow {
                required property int index
                Label { text: "#" }
                Label { text: "name " + index; width: parent.width }
                Label { text: "phone" }
                Label { text: "3" }
                Label { text: "now" }
                Label { text: "…" }
            }
        }
    }
    Component {
        id: messageComponent
        ShortMessageBar {}
    }

    // A menu button at the window's end edge (its start edge right to left), with an entry
    // longer than the style's menu width.
    Component {
        id: menuButtonComponent
        Item {
            id: holder
            property alias button: button
            property alias menu: menu
            property alias entry: entry
            anchors.fill: parent
            ToolButton {
                id: button
                x: holder.LayoutMirroring.enabled ? 0 : holder.width - width
                y: 40
                text: "⋮"
                ButtonMenu {
                    id: menu
                    MenuItem { id: entry; text: "Modifier le fournisseur et toutes ses coordonnées" }
                    MenuItem { text: "Supprimer" }
                }
            }
        }
    }
    Component {
        id: toolTipComponent
        PlainToolTip {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    // A button's menu is as wide as its longest entry and opens under its button, growing
    // into the window from the button's end side: nothing of it is cut or pinned elsewhere.
    function test_buttonMenu_data() {
        return [{ tag: "left to right", mirrored: false }, { tag: "right to left", mirrored: true }]
    }

    function test_buttonMenu(data) {
        const holder = createTemporaryObject(menuButtonComponent, testCase)
        holder.LayoutMirroring.enabled = data.mirrored
        holder.LayoutMirroring.childrenInherit = true
        holder.menu.open()
        tryCompare(holder.menu, "opened", true)
        verify(holder.menu.width >= holder.entry.implicitWidth + holder.menu.leftPadding
               + holder.menu.rightPadding - 1)
        verify(holder.entry.width >= holder.entry.implicitWidth - 1)
        const buttonBox = holder.button.mapToItem(testCase, 0, 0)
        const menuBox = holder.menu.contentItem.parent.mapToItem(testCase, 0, 0)
        compare(Math.round(menuBox.y), Math.round(buttonBox.y + holder.button.height))
        if (data.mirrored)
            compare(Math.round(menuBox.x), Math.round(buttonBox.x))
        else
            compare(Math.round(menuBox.x + holder.menu.width), Math.round(buttonBox.x + holder.button.width))
        holder.menu.close()
        tryCompare(holder.menu, "visible", false)
    }

    // A store text of thousands of characters stays a readable tooltip, not a window-wide one.
    function test_toolTipCapsItsSize() {
        const tip = createTemporaryObject(toolTipComponent, testCase,
                                          { text: "note ".repeat(1000) + "x".repeat(1000) })
        tip.open()
        tryCompare(tip, "opened", true)
        verify(tip.width <= 400, "width " + tip.width)
        verify(tip.height <= 250, "height " + tip.height)
        verify(tip.contentItem.truncated)
        const brief = createTemporaryObject(toolTipComponent, testCase, { text: "Short note" })
        brief.open()
        tryCompare(brief, "opened", true)
        compare(brief.contentItem.lineCount, 1)
        verify(!brief.contentItem.truncated)
    }

    function test_detailsDialogAvatar_data() {
        return [
            { tag: "no picture", picture: "", questionMark: true },
            { tag: "picture", picture: testCase.picture, questionMark: false },
            { tag: "not Base64", picture: "%%%%", questionMark: true },
            { tag: "Base64 of no picture", picture: "aGVsbG8=", questionMark: true }
        ]
    }

    function test_detailsDialogAvatar(data) {
        const dialog = createTemporaryObject(detailsComponent, testCase, { picture: data.picture })
        dialog.open()
        tryCompare(dialog, "opened", true)
        compare(findText(dialog.contentItem, "?") !== null, data.questionMark)
        verify(findText(dialog.contentItem, "entry"))
        compare(dialog.width, testCase.width * 0.35)
        // A press outside closes it.
        mouseClick(testCase, 5, 5)
        tryCompare(dialog, "visible", false)
    }

    // The entries are drawn, under the software renderer too (which cannot draw the
    // rounded-corner mask).
    function test_detailsDialogDrawsItsEntries() {
        const dialog = createTemporaryObject(redEntryComponent, testCase)
        dialog.open()
        tryCompare(dialog, "opened", true)
        // The grab draws a frame of its own: nothing to wait for.
        const image = grabImage(dialog.contentItem)
        let red = 0
        for (let y = 0; y < image.height; y += 2) {
            for (let x = 0; x < image.width; x += 2) {
                const pixel = image.pixel(x, y)
                if (pixel.r > 0.8 && pixel.g < 0.2 && pixel.b < 0.2)
                    ++red
            }
        }
        verify(red > 0)
        dialog.close()
    }

    function test_labeledTextField() {
        const field = createTemporaryObject(fieldComponent, testCase, { label: "Amount Paid" })
        const note = field.children[1]
        compare(note.text, "")
        compare(field.field.placeholderText, "")
        verify(note.height > 0) // the empty note line keeps its place

        field.noteText = "This field is required"
        compare(note.text, "This field is required")

        field.validator = text => text === "" ? "This field is required" : ""
        verify(!field.validate())
        compare(field.errorText, "This field is required")
        field.text = "12"
        verify(field.validate())
        compare(field.errorText, "")

        // Input filters see each edit and keep what they return.
        field.text = ""
        field.inputFormatters = [text => text.replace(/[^0-9.]/g, "")]
        mouseClick(field.field)
        keyClick("4")
        keyClick("x")
        keyClick("2")
        compare(field.text, "42")
    }

    function test_sectionCardMenu() {
        const plain = createTemporaryObject(cardComponent, testCase)
        verify(!findChild(plain, "menuButton").visible)
        mouseClick(plain, 200, 150)
        compare(plain.taps, 1)

        const withMenu = createTemporaryObject(cardComponent, testCase,
                                               { y: 250, menuItems: [{ text: "Today", value: "day" }, "This Week"] })
        const button = findChild(withMenu, "menuButton")
        verify(button && button.visible)
        // Without a handler, choosing does nothing.
        mouseClick(button)
        const menu = findChild(withMenu, "cardMenu")
        tryCompare(menu, "opened", true)
        menu.itemAt(0).triggered()
        tryCompare(menu, "visible", false)

        let chosen = []
        withMenu.menuSelected.connect(value => chosen.push(value))
        mouseClick(button)
        tryCompare(menu, "opened", true)
        menu.itemAt(0).triggered()
        tryCompare(menu, "visible", false)
        mouseClick(button)
        tryCompare(menu, "opened", true)
        menu.itemAt(1).triggered()
        compare(chosen, ["day", 1])
        compare(withMenu.taps, 0)
    }

    function test_listTable() {
        const table = createTemporaryObject(tableComponent, testCase)
        compare(table.count, 3)
        const row = table.rowAt(1)
        // Narrow first and last columns, four equal ones between.
        const cells = [row.contentItem.children[1].children[0], row.contentItem.children[1].children[1],
                       row.contentItem.children[1].children[5]]
        compare(cells[0].width, 44)
        compare(cells[2].width, 40)
        verify(findText(row, "name 1"))

        const indicator = findChild(table, "waitingIndicator")
        verify(!indicator.visible)
        table.loading = true
        verify(indicator.visible)
        compare(table.count, 3) // the rows stay under the indicator

        const loadMore = findChild(table, "loadMoreButton")
        let asked = 0
        table.loadMore.connect(() => asked++)
        mouseClick(loadMore)
        compare(asked, 1)
        table.showLoadMore = false
        verify(!loadMore.visible)
    }

    function test_shortMessage() {
        const bar = createTemporaryObject(messageComponent, testCase)
        verify(!bar.visible)
        ShortMessage.show("Store information saved")
        tryCompare(bar, "opened", true)
        compare(bar.contentItem.text, "Store information saved")
        ShortMessage.hide()
        tryCompare(bar, "visible", false)
    }

    function test_relativeTimeFollowsLanguage() {
        const threeHoursAgo = new Date(Date.now() - 3 * 3600 * 1000)
        const previous = RelativeTime.language
        RelativeTime.language = "fr"
        compare(RelativeTime.relativeTimeText(threeHoursAgo), "il y a 3 heures")
        RelativeTime.language = "ar"
        compare(RelativeTime.relativeTimeText(threeHoursAgo), "منذ 3 ساعات")
        RelativeTime.language = "en"
        compare(RelativeTime.relativeTimeText(threeHoursAgo), "3 hours ago")
        RelativeTime.language = previous
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// One row of a ListTable: its six cells, placed in the table's columns in order. A cell
// sits in its column's slot (its parent): give it `width: parent.width` to fill the column.
// Pressing the row outside a cell's own buttons emits clicked().
ItemDelegate {
    id: row

    default property alias cells: holder.data
    // The table this row belongs to; found by the table's rows, set it only for a row used alone.
    property Item table: parent && parent.listTable !== undefined ? parent.listTable : null

    readonly property real firstWidth: table ? table.firstColumnWidth : 44
    readonly property real lastWidth: table ? table.lastColumnWidth : 40
    readonly property real middleWidth: Math.max(0, (width - firstWidth - lastWidth - 5 * spacing) / 4)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, slots.childrenHeight + 16)
    padding: 0
    spacing: Units.spacingRegular

    contentItem: Item {
        id: slots
        // Measured after layout rather than bound: a text's height can change while it is read.
        property real childrenHeight: 0

        // Holds the cells until they move to their columns.
        Item {
            id: holder
            visible: false
        }

        Row {
            id: columns
            anchors.fill: parent
            spacing: row.spacing
            Item { id: slot0; width: row.firstWidth; height: parent.height }
            Item { id: slot1; width: row.middleWidth; height: parent.height }
            Item { id: slot2; width: row.middleWidth; height: parent.height }
            Item { id: slot3; width: row.middleWidth; height: parent.height }
            Item { id: slot4; width: row.middleWidth; height: parent.height }
            Item { id: slot5; width: row.lastWidth; height: parent.height }
        }
    }

    Component.onCompleted: {
        const slotItems = [slot0, slot1, slot2, slot3, slot4, slot5]
        const cellItems = Array.from(holder.children)
        for (let i = 0; i < cellItems.length && i < slotItems.length; ++i) {
            const cell = cellItems[i]
            const slot = slotItems[i]
            cell.parent = slot
            cell.anchors.verticalCenter = slot.verticalCenter
            // A cell narrower than its column starts at the column's start side, which is
            // the right one when the window is mirrored, as its header's text does.
            cell.x = Qt.binding(() => row.LayoutMirroring.enabled ? slot.width - cell.width : 0)
            cell.implicitHeightChanged.connect(() => Qt.callLater(measure))
        }
        measure()
    }

    function measure() {
        let tallest = 0
        for (const slot of [slot0, slot1, slot2, slot3, slot4, slot5]) {
            if (slot.children.length > 0)
                tallest = Math.max(tallest, slot.children[0].implicitHeight)
        }
        slots.childrenHeight = tallest
    }
}

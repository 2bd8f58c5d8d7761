import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The data table of the worker pages: a heading row that stays in place over rows that
// scroll, column widths relative to one another, and a minimum width below which the
// whole table scrolls sideways. Rows place their cells with WorkerTableCell. When the list
// could not be read, the reason stands where the rows would be; records passed over as
// damaged are counted in a line after the rows.
Item {
    id: table

    // [{ title, weight }]; a medium column has weight 1.
    property var columns: []
    property alias model: rowList.model
    // The row: an Item with `required property var modelData` holding WorkerTableCells.
    property alias delegate: rowList.delegate
    property real minimumWidth: 600
    property real columnSpacing: Units.spacingMedium
    property real horizontalMargin: 12
    // Bold headings in the primary colour.
    property bool emphasizedHeadings: false
    property real headingHeight: 48
    // Shown in place of the rows while there are none; nothing when the text is empty.
    property string emptyText
    property string emptyIcon
    // Why the list could not be read, as the store said it; "" when it was read.
    property string errorText
    // How many of the list's records could not be read (left out of the rows).
    property int unreadableCount: 0

    readonly property alias count: rowList.count
    readonly property alias rowList: rowList
    readonly property real tableWidth: Math.max(width, minimumWidth)
    readonly property real totalWeight: columns.reduce((sum, column) => sum + column.weight, 0)
    readonly property real unitWidth: Math.max(0, tableWidth - 2 * horizontalMargin
                                               - columnSpacing * Math.max(0, columns.length - 1))
                                      / Math.max(1, totalWeight)

    function cellWidth(column) {
        return column < columns.length ? unitWidth * columns[column].weight : 0
    }

    function cellX(column) {
        let x = horizontalMargin
        for (let k = 0; k < column; ++k)
            x += cellWidth(k) + columnSpacing
        // Right to left: the first column sits at the right.
        return LayoutMirroring.enabled ? tableWidth - x - cellWidth(column) : x
    }

    // The row item at `index`, once it has been made.
    function rowAt(index) {
        return rowList.itemAtIndex(index)
    }

    clip: true
    implicitHeight: headingHeight + 240

    Flickable {
        id: sideways
        anchors.fill: parent
        contentWidth: table.tableWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        ScrollBar.horizontal: ScrollBar {
            policy: sideways.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Item {
            width: table.tableWidth
            height: sideways.height

            Item {
                id: heading
                width: parent.width
                height: table.headingHeight

                Repeater {
                    model: table.columns.length
                    delegate: Label {
                        required property int index
                        readonly property var modelData: table.columns[index]
                        textFormat: Text.PlainText
                        x: table.cellX(index)
                        width: table.cellWidth(index)
                        height: heading.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        text: modelData.title
                        font.bold: table.emphasizedHeadings
                        font.pixelSize: Units.fontBody
                        color: table.emphasizedHeadings ? ColorScheme.primary : ColorScheme.onSurfaceVariant
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: ColorScheme.outlineVariant
                }
            }

            ListView {
                id: rowList
                anchors.top: heading.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: table.errorText === ""
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                footer: Item {
                    width: rowList.width
                    height: unreadable.visible ? unreadable.implicitHeight + 2 * Units.spacingMedium : 0

                    UnreadableRecordsLabel {
                        id: unreadable
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: table.horizontalMargin
                        anchors.rightMargin: table.horizontalMargin
                        anchors.verticalCenter: parent.verticalCenter
                        count: table.errorText === "" ? table.unreadableCount : 0
                    }
                }
            }

            LoadErrorLabel {
                anchors.top: heading.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: table.horizontalMargin
                anchors.rightMargin: table.horizontalMargin
                topPadding: Units.spacingLarge
                reason: table.errorText
            }

            ColumnLayout {
                anchors.centerIn: rowList
                spacing: Units.spacingRegular
                // Records passed over are not none.
                visible: rowList.count === 0 && table.emptyText !== "" && table.errorText === ""
                         && table.unreadableCount === 0

                ThemedIcon {
                    Layout.alignment: Qt.AlignHCenter
                    visible: table.emptyIcon !== ""
                    name: table.emptyIcon
                    size: 48
                    color: ColorScheme.outline
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignHCenter
                    text: table.emptyText
                    color: ColorScheme.onSurfaceVariant
                }
            }
        }
    }
}

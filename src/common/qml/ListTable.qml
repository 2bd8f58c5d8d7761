import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The six-column table of the list pages: a narrow first and last column and four equal
// columns between them; a header row, a waiting indicator (or a thin divider) above the rows,
// the rows (the delegate is a ListTableRow) and "Load more Data". When the list could not be
// read, the reason stands where the rows would be; when some of its records could not be, a
// line after the rows says how many.
ColumnLayout {
    id: tableRoot

    // The six header texts; the last column shows `lastHeaderIcon` when it is set.
    property var headers: ["", "", "", "", "", ""]
    property string lastHeaderIcon
    property real firstColumnWidth: 44
    property real lastColumnWidth: 40
    property alias model: rows.model
    property alias delegate: rows.delegate
    property bool loading: false
    property bool showLoadMore: true
    // Why the list could not be read, as the store said it; "" when it was read.
    property string errorText
    // How many of the list's records could not be read (left out of the rows).
    property int unreadableCount: 0
    readonly property alias count: rows.count

    signal loadMore()

    spacing: 0

    function rowAt(index) {
        return rows.itemAt(index)
    }

    ListTableRow {
        id: header
        Layout.fillWidth: true
        table: tableRoot
        hoverEnabled: false
        down: false
        background: null
        focusPolicy: Qt.NoFocus

        HeaderLabel { text: tableRoot.headers[0] || "" }
        HeaderLabel { text: tableRoot.headers[1] || "" }
        HeaderLabel { text: tableRoot.headers[2] || "" }
        HeaderLabel { text: tableRoot.headers[3] || "" }
        HeaderLabel { text: tableRoot.headers[4] || "" }
        Item {
            width: parent.width
            implicitHeight: 24
            HeaderLabel {
                visible: tableRoot.lastHeaderIcon === ""
                text: tableRoot.headers[5] || ""
            }
            ThemedIcon {
                visible: tableRoot.lastHeaderIcon !== ""
                name: tableRoot.lastHeaderIcon
            }
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: 4

        ProgressBar {
            objectName: "waitingIndicator"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: tableRoot.loading
            indeterminate: true
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !tableRoot.loading
            height: 1
            color: ColorScheme.outlineVariant
        }
    }

    // The rows and "Load more Data" in one positioner: the button is placed from the rows'
    // own heights, so it follows the last row even while the layout above is still stale.
    Column {
        objectName: "rowsAndLoadMore"
        Layout.fillWidth: true
        spacing: Units.spacingMedium

        LoadErrorLabel {
            width: parent.width
            topPadding: Units.spacingMedium
            reason: tableRoot.errorText
        }

        Column {
            id: rowColumn
            // Read by the rows to find their column widths.
            readonly property Item listTable: tableRoot
            width: parent.width
            visible: tableRoot.errorText === ""

            Repeater {
                id: rows
            }
        }

        UnreadableRecordsLabel {
            width: parent.width
            count: tableRoot.errorText === "" ? tableRoot.unreadableCount : 0
        }

        Button {
            objectName: "loadMoreButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: tableRoot.showLoadMore
            text: qsTr("Load more Data")
            icon.source: Icons.url("expand_more")
            onClicked: tableRoot.loadMore()
        }
    }

    component HeaderLabel: Label {
        textFormat: Text.PlainText
        width: parent ? parent.width : implicitWidth
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: ColorScheme.onSurface
    }
}

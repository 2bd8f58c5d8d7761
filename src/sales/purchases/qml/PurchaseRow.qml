import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One sale of the purchases page: its number, name, status, total, last change and menu.
ListTableRow {
    id: row

    required property int index
    required property real purchaseId
    required property int purchaseStatus
    required property real totalPriceWdiscount
    required property date updatedAt

    signal deleteRequested()

    NumberBadge {
        size: 40
        number: String(row.purchaseId)
    }
    Label {
        textFormat: Text.PlainText
        objectName: "nameLabel"
        width: parent.width
        text: qsTr("Purshace#00") + row.purchaseId
        elide: Text.ElideRight
        maximumLineCount: 1
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    StatusDot {
        objectName: "statusCell"
        width: parent.width
        dotColor: row.purchaseStatus === 3 ? LedgerColors.green
                  : row.purchaseStatus === 1 ? LedgerColors.orange : LedgerColors.red
        text: row.purchaseStatus === 1 ? qsTr("pending")
              : row.purchaseStatus === 2 ? qsTr("inProgress")
              : row.purchaseStatus === 3 ? qsTr("paid") : ""
    }
    Label {
        textFormat: Text.PlainText
        objectName: "totalLabel"
        width: parent.width
        text: Format.plainNumber(row.totalPriceWdiscount) + "DA"
        elide: Text.ElideRight
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        objectName: "dateLabel"
        width: parent.width
        text: Qt.formatDate(row.updatedAt, "d/M/yyyy")
        color: ColorScheme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
    ToolButton {
        id: menuButton
        objectName: "rowMenuButton"
        icon.source: Icons.url("more_vert")
        onClicked: rowMenu.open()

        ButtonMenu {
            id: rowMenu
            MenuItem {
                objectName: "deleteItem"
                text: qsTr("Delete Purchase")
                icon.source: Icons.url("delete")
                icon.color: LedgerColors.red
                onTriggered: {
                    rowMenu.close()
                    row.deleteRequested()
                }
            }
        }
    }
}

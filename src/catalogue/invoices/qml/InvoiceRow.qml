import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// One supplier invoice of the invoices page: badge, identifier, total, lines, last change, menu.
ListTableRow {
    id: row

    required property int index
    required property string name
    required property real totalPrice
    required property int lineCount
    required property date updatedAt

    // Its column is as wide as it, so the name starts beside it.
    Avatar {
        objectName: "badge"
        size: 60
        border.width: 1.5
        border.color: ColorScheme.primary
        pictureMargins: 2
        name: row.name
    }
    Label {
        textFormat: Text.PlainText
        objectName: "nameLabel"
        width: parent.width
        text: row.name
        elide: Text.ElideRight
        maximumLineCount: 1
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        objectName: "totalLabel"
        width: parent.width
        text: Format.plainNumber(row.totalPrice)
        elide: Text.ElideRight
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        objectName: "lineCountLabel"
        width: parent.width
        text: String(row.lineCount)
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        width: parent.width
        text: RelativeTime.language !== "" ? RelativeTime.relativeTimeText(row.updatedAt) : ""
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Units.fontSmall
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
                text: qsTr("check Supplier Data")
                icon.source: Icons.url("info")
                onTriggered: rowMenu.close()
            }
            MenuItem {
                text: qsTr("Edit Supplier")
                icon.source: Icons.url("edit")
                onTriggered: rowMenu.close()
            }
        }
    }
}

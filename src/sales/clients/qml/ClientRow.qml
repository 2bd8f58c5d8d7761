import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Sales

// One client of the clients page: circle with badge, name and phone, what is left on the
// account, status, last change, menu.
ListTableRow {
    id: row

    required property int index
    required property string fullName
    required property string phoneNumber
    required property double amountLeft
    required property int unpaidCount
    required property string badgeTone
    required property date updatedAt
    // Why the account could not be read; "" when it could.
    required property string accountError

    signal editRequested()

    ClientAvatar {
        objectName: "clientAvatar"
        size: 44
        name: row.fullName
        unpaidCount: row.unpaidCount
        badgeTone: row.badgeTone
        error: row.accountError
    }
    Column {
        width: parent.width
        Label {
            textFormat: Text.PlainText
            objectName: "fullNameLabel"
            width: parent.width
            text: row.fullName
            elide: Text.ElideRight
            maximumLineCount: 1
            color: ColorScheme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            objectName: "phoneLabel"
            width: parent.width
            text: row.phoneNumber
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Units.fontSmall
            color: ColorScheme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
    }
    Label {
        textFormat: Text.PlainText
        objectName: "amountLeftLabel"
        width: parent.width
        // The reason in place of a figure that could not be read.
        text: row.accountError !== "" ? qsTr("Error: ") + "\u2068" + row.accountError + "\u2069"
                                      : Format.plainNumber(row.amountLeft)
        elide: Text.ElideRight
        color: row.accountError !== "" ? ColorScheme.error : ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Row {
        spacing: Units.spacingCompact
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: "#43a047"
        }
        Label {
            textFormat: Text.PlainText
            text: qsTr("Active")
            color: ColorScheme.onSurface
        }
    }
    Label {
        textFormat: Text.PlainText
        width: parent.width
        text: isNaN(row.updatedAt.getTime()) || RelativeTime.language === ""
              ? "" : RelativeTime.relativeTimeText(row.updatedAt)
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
            objectName: "rowMenu"
            MenuItem {
                objectName: "updateItem"
                text: qsTr("update")
                icon.source: Icons.url("edit")
                onTriggered: row.editRequested()
            }
            // Clients are not deleted: the entry only closes the menu.
            MenuItem {
                objectName: "deleteItem"
                text: qsTr("Delete")
                icon.source: Icons.url("delete")
                icon.color: "#e53935"
                onTriggered: rowMenu.close()
            }
        }
    }
}

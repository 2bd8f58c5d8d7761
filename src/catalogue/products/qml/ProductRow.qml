import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// One product of the products page's table: picture, name and description, price, supplier,
// last change and the row menu. editRequested() comes from the menu's "Edit".
ListTableRow {
    id: row

    required property int index
    required property string name
    required property string description
    required property real priceSelling
    required property string picture
    required property string supplierName
    required property string supplierFirstName
    required property string supplierPhone
    required property date updatedAt
    // Why the supplier could not be read; "" when it could.
    required property string supplierError

    signal editRequested()

    Avatar {
        size: 45
        picture: row.picture
        name: row.name
        upperCase: false
    }
    ColumnLayout {
        width: parent.width
        spacing: 0
        Label {
            textFormat: Text.PlainText
            objectName: "nameLabel"
            Layout.fillWidth: true
            text: row.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: ColorScheme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            objectName: "descriptionLabel"
            Layout.fillWidth: true
            visible: row.description !== ""
            text: row.description
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Units.fontSmall
            color: ColorScheme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
    }
    Label {
        textFormat: Text.PlainText
        objectName: "priceLabel"
        width: parent.width
        text: Format.plainNumber(row.priceSelling) + "DA"
        elide: Text.ElideRight
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    RowLayout {
        width: parent.width
        spacing: Units.spacingRegular
        Avatar {
            size: 32
            name: row.supplierName
            color: ColorScheme.secondaryContainer
            textColor: ColorScheme.onSecondaryContainer
            letterSize: 0
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                objectName: "supplierLabel"
                Layout.fillWidth: true
                // The reason in place of a supplier that could not be read.
                text: row.supplierError !== ""
                      ? qsTr("Error: ") + "\u2068" + row.supplierError + "\u2069"
                      : row.supplierFirstName
                elide: Text.ElideRight
                color: row.supplierError !== "" ? ColorScheme.error : ColorScheme.onSurface
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.supplierPhone
                elide: Text.ElideRight
                font.pixelSize: Units.fontSmall
                color: ColorScheme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
    Label {
        textFormat: Text.PlainText
        width: parent.width
        text: RelativeTime.language !== "" ? RelativeTime.relativeTimeText(row.updatedAt) : ""
        elide: Text.ElideRight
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
                objectName: "editItem"
                text: qsTr("Edit")
                icon.source: Icons.url("edit")
                onTriggered: row.editRequested()
            }
        }
    }
}

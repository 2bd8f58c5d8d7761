import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// One supplier of the suppliers page: badge, first name, phone, products, last change, menu.
ListTableRow {
    id: row

    required property int index
    required property string firstName
    required property string phonenumber
    required property string picture
    required property int productCount
    required property var productPictures
    required property date updatedAt

    signal editRequested()

    // Within the first column, clear of the name beside it.
    Avatar {
        objectName: "badge"
        size: 40
        border.width: 1.5
        border.color: ColorScheme.primary
        pictureMargins: 2
        picture: row.picture
        name: row.firstName
    }
    Label {
        textFormat: Text.PlainText
        objectName: "firstNameLabel"
        width: parent.width
        text: row.firstName
        elide: Text.ElideRight
        maximumLineCount: 1
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        objectName: "phoneLabel"
        width: parent.width
        text: row.phonenumber
        elide: Text.ElideRight
        maximumLineCount: 1
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    SupplierProductThumbnails {
        objectName: "thumbnails"
        productCount: row.productCount
        pictures: row.productPictures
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
            MenuItem {
                text: qsTr("check Supplier Data")
                icon.source: Icons.url("info")
                onTriggered: rowMenu.close()
            }
            MenuItem {
                objectName: "editItem"
                text: qsTr("Edit Supplier")
                icon.source: Icons.url("edit")
                onTriggered: row.editRequested()
            }
        }
    }
}

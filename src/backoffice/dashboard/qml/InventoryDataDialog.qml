import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Every product, fewest in stock first; a row opens the product's details, its menu the
// product form.
Dialog {
    id: dialog

    readonly property alias list: list
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 800
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 600

    signal productChosen(var row)
    signal editRequested(var row)

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: windowWidth * 0.6
    height: windowHeight * 0.6
    onAboutToShow: list.reload()

    InventoryList {
        id: list
    }

    header: RowLayout {
        spacing: Units.spacingRegular
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: Units.spacingLarger
            Layout.topMargin: Units.spacingLarge
            text: qsTr("Inventory Data")
            font.pixelSize: Units.fontTitle
            font.bold: true
        }
        ToolButton {
            objectName: "closeButton"
            Layout.topMargin: Units.spacingRegular
            Layout.rightMargin: Units.spacingRegular
            icon.source: Icons.url("close")
            onClicked: dialog.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingRegular
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingMedium
            Item { implicitWidth: 48 }
            Repeater {
                id: headings
                // By count, so a language change retranslates the labels instead of rebuilding them.
                readonly property var texts: [qsTr("Product"), qsTr("Quantity"), qsTr("Supplier"), qsTr("Updated At")]
                model: texts.length
                Label {
                    required property int index
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: headings.texts[index]
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
            ThemedIcon { Layout.preferredWidth: 40; name: "more_vert"; size: 20 }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignCenter
            visible: list.loading
            running: visible
        }
        Label {
            objectName: "errorText"
            Layout.alignment: Qt.AlignCenter
            visible: !list.loading && list.errorText !== ""
            textFormat: Text.PlainText
            color: ColorScheme.error
            // The store's words isolated, so their closing punctuation stays at their end in Arabic.
            text: qsTr("Error: ") + "\u2068" + list.errorText + "\u2069"
        }
        ListView {
            id: rows
            objectName: "inventoryRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !list.loading && list.errorText === ""
            clip: true
            model: visible ? list : null
            header: Rectangle { width: rows.width; height: 1; color: ColorScheme.outlineVariant }
            delegate: ItemDelegate {
                id: rowItem
                required property var product
                required property int index
                // A product that cannot be read shows why, and no figure of it.
                readonly property bool unreadable: product.unreadable ?? false
                objectName: "inventoryRow" + index
                width: rows.width
                enabled: !unreadable
                onClicked: dialog.productChosen(product)
                contentItem: RowLayout {
                    spacing: Units.spacingMedium
                    ProductAvatar {
                        size: 45
                        Layout.preferredWidth: 48
                        picture: rowItem.product.picture
                        name: rowItem.product.name
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            objectName: "nameText"
                            Layout.fillWidth: true
                            text: rowItem.unreadable
                                ? qsTr("The product could not be read: ") + "\u2068" + rowItem.product.problem + "\u2069"
                                : rowItem.product.name
                            color: rowItem.unreadable ? ColorScheme.error : ColorScheme.onSurface
                            elide: Text.ElideRight
                            wrapMode: rowItem.unreadable ? Text.Wrap : Text.NoWrap
                            maximumLineCount: rowItem.unreadable ? 3 : 1
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            visible: rowItem.product.description !== ""
                            text: rowItem.product.description
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: ColorScheme.onSurfaceVariant
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "quantityText"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: rowItem.unreadable ? "" : String(rowItem.product.quantity)
                    }
                    SupplierCell {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        row: rowItem.product
                        opacity: rowItem.unreadable ? 0 : 1
                        circleSize: 40
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: rowItem.unreadable ? "" : RelativeTime.timeAgo(rowItem.product.updatedAt, RelativeTime.language)
                        elide: Text.ElideRight
                    }
                    ToolButton {
                        id: menuButton
                        objectName: "rowMenuButton"
                        Layout.preferredWidth: 40
                        icon.source: Icons.url("more_vert")
                        onClicked: rowMenu.open()
                        ButtonMenu {
                            id: rowMenu
                            MenuItem {
                                objectName: "editItem"
                                text: qsTr("Edit")
                                onTriggered: dialog.editRequested(rowItem.product)
                            }
                        }
                    }
                }
            }
        }
    }
}

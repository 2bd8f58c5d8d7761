import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One product of the checkout's table: thumbnail, name, price, stock status and the
// date of its last change. Tinted while the product has a line in the cart.
AbstractButton {
    id: row

    property var product: ({})
    property bool tinted: false

    implicitHeight: 66
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        color: row.tinted ? ColorScheme.alpha(ColorScheme.primary, 0.2)
                          : row.hovered ? ColorScheme.alpha(ColorScheme.onSurface, 0.05)
                                        : "transparent"
    }

    contentItem: RowLayout {
        spacing: Units.spacingRegular

        Item {
            Layout.preferredWidth: 60
            Layout.fillHeight: true
            ProductThumbnail {
                anchors.centerIn: parent
                picture: row.product.picture
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: row.product.name
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurface
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: Format.plainNumber(row.product.priceSelling) + "DA"
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurface
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: Units.spacingCompact

            Rectangle {
                Layout.preferredWidth: 10
                Layout.preferredHeight: 10
                radius: 5
                color: row.product.quantity !== 0 ? "#2e7d32" : "#c62828"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.product.quantity < 1 ? qsTr("Out of stock") : qsTr("InStock")
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: ColorScheme.onSurface
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    // "Qty: 0" is shown as written.
                    text: row.product.quantity === 0 ? "Qty: 0"
                                                     : qsTr("Qty:") + " " + row.product.quantity
                    font.pixelSize: Units.fontSmall
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: ColorScheme.onSurfaceVariant
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: row.product.updatedText
            font.pixelSize: Units.fontSmall
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurface
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The amount due at the top of the payment panel; a tap switches the panel's height.
AbstractButton {
    id: card

    property real total: 0
    property real discount: 0

    objectName: "paymentTotalCard"
    implicitHeight: 76
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 12
        color: Qt.rgba(ColorScheme.primary.r, ColorScheme.primary.g, ColorScheme.primary.b, 0.1)
    }

    contentItem: RowLayout {
        ColumnLayout {
            spacing: 2
            Label {
                textFormat: Text.PlainText
                text: qsTr("Total Amount")
                font.pixelSize: 15
                color: ColorScheme.onSurface
            }
            Label {
                textFormat: Text.PlainText
                // Shown as written, with no blank before DA.
                text: "Discount: " + Format.plainNumber(card.discount) + "DA"
                font.pixelSize: 12
                color: ColorScheme.onSurfaceVariant
            }
        }
        Item { Layout.fillWidth: true }
        Label {
            textFormat: Text.PlainText
            objectName: "paymentTotalText"
            text: card.total.toFixed(2) + " DA"
            font.bold: true
            font.pixelSize: 20
            color: ColorScheme.primary
        }
    }
}

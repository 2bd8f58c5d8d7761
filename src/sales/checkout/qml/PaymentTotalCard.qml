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
    leftPadding: Units.spacingLarge
    rightPadding: Units.spacingLarge
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 12
        color: ColorScheme.alpha(ColorScheme.primary, 0.1)
    }

    contentItem: RowLayout {
        ColumnLayout {
            spacing: Units.spacingHairline
            Label {
                textFormat: Text.PlainText
                text: qsTr("Total Amount")
                font.pixelSize: Units.fontEmphasis
                color: ColorScheme.onSurface
            }
            Label {
                textFormat: Text.PlainText
                // Shown as written, with no blank before DA.
                text: "Discount: " + Format.plainNumber(card.discount) + "DA"
                font.pixelSize: Units.fontSmall
                color: ColorScheme.onSurfaceVariant
            }
        }
        Item { Layout.fillWidth: true }
        Label {
            textFormat: Text.PlainText
            objectName: "paymentTotalText"
            text: card.total.toFixed(2) + " DA"
            font.bold: true
            font.pixelSize: Units.fontTitle
            color: ColorScheme.primary
        }
    }
}

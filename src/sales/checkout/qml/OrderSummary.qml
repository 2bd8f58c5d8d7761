import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The order summary card. The discount is shown but never subtracted.
Rectangle {
    id: card

    property real subtotal: 0
    property real discount: 0

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: ColorScheme.surface
    border.width: 1
    border.color: ColorScheme.outlineVariant

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: Units.spacingRegular

        RowLayout {
            spacing: Units.spacingRegular
            ThemedIcon {
                name: "receipt"
                color: ColorScheme.primary
            }
            Label {
                textFormat: Text.PlainText
                text: qsTr("Order Summary")
                font.bold: true
                font.pixelSize: Units.fontSubtitle
                color: ColorScheme.onSurface
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label { textFormat: Text.PlainText; text: qsTr("Subtotal:"); color: ColorScheme.onSurface }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                objectName: "summarySubtotal"
                text: Format.plainNumber(card.subtotal) + " DA"
                color: ColorScheme.onSurface
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label { textFormat: Text.PlainText; text: qsTr("Discount:"); color: ColorScheme.onSurface }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                text: "-" + Format.plainNumber(card.discount) + " DA"
                color: "#2e7d32"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ColorScheme.outlineVariant
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: qsTr("Total:")
                font.bold: true
                color: ColorScheme.onSurface
            }
            Item { Layout.fillWidth: true }
            Label {
                textFormat: Text.PlainText
                objectName: "summaryTotal"
                text: Format.plainNumber(card.subtotal) + " DA"
                font.bold: true
                color: ColorScheme.primary
            }
        }
    }
}

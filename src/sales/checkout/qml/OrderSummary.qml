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

        // Every text keeps inside the card, however narrow the cart side: the title wraps,
        // a row's name gives way and its amount stays whole.
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular
            ThemedIcon {
                name: "receipt"
                color: ColorScheme.primary
            }
            Label {
                textFormat: Text.PlainText
                objectName: "summaryTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                text: qsTr("Order Summary")
                font.bold: true
                font.pixelSize: Units.fontSubtitle
                color: ColorScheme.onSurface
            }
        }

        RowLayout {
            Layout.fillWidth: true
            NameLabel { text: qsTr("Subtotal:") }
            Label {
                textFormat: Text.PlainText
                objectName: "summarySubtotal"
                text: Format.plainNumber(card.subtotal) + " DA"
                color: ColorScheme.onSurface
            }
        }

        RowLayout {
            Layout.fillWidth: true
            NameLabel { text: qsTr("Discount:") }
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
            NameLabel {
                text: qsTr("Total:")
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                objectName: "summaryTotal"
                text: Format.plainNumber(card.subtotal) + " DA"
                font.bold: true
                color: ColorScheme.primary
            }
        }
    }

    component NameLabel: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: ColorScheme.onSurface
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// One figure of the stat grid: icon, optional change chip, value and label; the whole card is
// one button.
AbstractButton {
    id: card

    // Already translated.
    property string label
    // A number, or undefined for "N/A".
    property var value
    // Amounts always show a decimal part (0.0); counts show their digits.
    property bool amount: false
    property string iconName
    // A magnitude in percent, or undefined for no chip.
    property var percentChange
    property bool increased: false

    readonly property color changeColor: increased ? "#4CAF50" : "#F44336"
    readonly property string valueText: value === undefined || value === null ? "N/A"
                                        : amount ? Format.plainNumber(value) : String(value)
    readonly property string percentText: percentChange === undefined ? ""
                                          : DashboardTexts.percentText(percentChange) + "%"

    implicitWidth: 253
    implicitHeight: 166
    padding: Units.spacingLarge

    background: Rectangle {
        radius: 12
        color: card.down ? Qt.darker(ColorScheme.surfaceVariant, 1.05) : ColorScheme.surfaceVariant
        border.width: card.visualFocus ? 2 : 0
        border.color: ColorScheme.primary
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingRegular
        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular
            Rectangle {
                implicitWidth: 4
                implicitHeight: 32
                radius: 2
                color: ColorScheme.primary
            }
            ThemedIcon {
                name: card.iconName
                size: 32
                color: ColorScheme.primary
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "changeChip"
                visible: card.percentChange !== undefined
                radius: 12
                implicitWidth: chipRow.implicitWidth + 16
                implicitHeight: chipRow.implicitHeight + 8
                color: ColorScheme.alpha(card.changeColor, 0.12)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: Units.spacingSmall
                    Label {
                        textFormat: Text.PlainText
                        objectName: "changeArrow"
                        text: card.increased ? "\u2191" : "\u2193"
                        color: card.changeColor
                        font.bold: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "changeText"
                        text: card.percentText
                        color: card.changeColor
                        font.bold: true
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
        Label {
            textFormat: Text.PlainText
            objectName: "valueText"
            Layout.fillWidth: true
            text: card.valueText
            font.pixelSize: Units.fontHeadlineLarge
            font.bold: true
            elide: Text.ElideRight
            // Set, so that it follows the layout's direction: a number alone would keep to the
            // left in Arabic, out of sight on a card the strip shows only in part.
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            objectName: "labelText"
            Layout.fillWidth: true
            text: card.label.toUpperCase()
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurfaceVariant
        }
    }
}

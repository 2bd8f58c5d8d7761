import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// One figure of the day: its icon in a tinted box, the value, the title and two
// description lines, each after a small icon. When the figure could not be counted, the
// reason stands in place of the value.
Rectangle {
    id: card

    property string title
    property string value
    property string icon
    property color accent: ColorScheme.primary
    // Two lines: [first, second].
    property var descriptions: []
    // Why the lists the figure is counted from could not be read; "" when they were.
    property string reason
    // How many records the figure leaves out, their stored bytes damaged.
    property int unreadableCount: 0

    implicitHeight: column.implicitHeight + 32
    implicitWidth: 200
    radius: 16
    color: ColorScheme.surface
    border.width: 1
    border.color: ColorScheme.alpha(accent, 0.25)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: Units.spacingRegular

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingMedium

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: ColorScheme.alpha(card.accent, 0.15)
                ThemedIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    color: card.accent
                }
            }
            Label {
                textFormat: Text.PlainText
                objectName: "figureValue"
                Layout.fillWidth: true
                visible: card.reason === ""
                text: card.value
                font.pixelSize: Units.fontDisplay
                font.bold: true
                color: ColorScheme.onSurface
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
            }
            LoadErrorLabel {
                objectName: "figureError"
                Layout.fillWidth: true
                reason: card.reason
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.title
            font.pixelSize: Units.fontSubtitle
            font.bold: true
            color: ColorScheme.onSurface
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            // By count: a language change retranslates the lines instead of rebuilding them.
            model: card.descriptions.length
            delegate: RowLayout {
                required property int index
                readonly property string modelData: card.descriptions[index] || ""
                Layout.fillWidth: true
                spacing: Units.spacingCompact
                ThemedIcon {
                    name: index === 0 ? "trending" : "clock"
                    size: 14
                    color: card.accent
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: modelData
                    font.pixelSize: Units.fontSmall
                    color: ColorScheme.onSurfaceVariant
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        UnreadableRecordsLabel {
            objectName: "figureUnreadable"
            Layout.fillWidth: true
            count: card.reason === "" ? card.unreadableCount : 0
        }
    }
}

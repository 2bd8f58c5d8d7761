import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// One tile of the sale and credit details: something in front, a title with lines under
// it in grey, something at the end. Only tiles with `clickable` react to a press.
ItemDelegate {
    id: tile

    property string title
    property var subtitles: []
    property bool clickable: false
    property Component leading: null
    property Component trailing: null

    Layout.fillWidth: true
    hoverEnabled: clickable
    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus
    padding: Units.spacingRegular

    background: Rectangle {
        radius: 8
        color: tile.clickable && (tile.down || tile.hovered)
               ? ColorScheme.alpha(ColorScheme.primary, 0.08)
               : "transparent"
    }

    contentItem: RowLayout {
        spacing: Units.spacingLarge

        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: tile.leading !== null
            visible: active
            sourceComponent: tile.leading
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                objectName: "tileTitle"
                Layout.fillWidth: true
                text: tile.title
                color: ColorScheme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: tile.subtitles.length
                delegate: Label {
                    required property int index
                    readonly property var modelData: tile.subtitles[index]
                    textFormat: Text.PlainText
                    objectName: "tileSubtitle"
                    Layout.fillWidth: true
                    text: modelData
                    color: ColorScheme.onSurfaceVariant
                    font.pixelSize: Units.fontCompact
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: tile.trailing !== null
            visible: active
            sourceComponent: tile.trailing
        }
    }
}

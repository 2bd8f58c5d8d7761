import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// A bordered tile with an icon, a label and a switch.
Rectangle {
    id: tile

    property string icon
    property string label
    property alias checked: toggle.checked
    readonly property alias toggle: toggle

    signal toggled()

    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth + 24
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: ColorScheme.outlineVariant

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Units.spacingMedium
        anchors.rightMargin: Units.spacingRegular
        spacing: Units.spacingRegular

        ThemedIcon {
            name: tile.icon
            size: 20
            color: ColorScheme.primary
        }
        Label {
            textFormat: Text.PlainText
            objectName: "switchLabel"
            Layout.fillWidth: true
            text: tile.label
            // Two lines rather than a cut label when the tile is narrow.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Switch {
            id: toggle
            onToggled: tile.toggled()
        }
    }
}

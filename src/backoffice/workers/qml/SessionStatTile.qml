import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// One figure of a session card: the icon, a small muted label above the value.
Rectangle {
    id: tile

    property string label
    property string value
    property string icon

    implicitHeight: row.implicitHeight + 20
    implicitWidth: row.implicitWidth + 20
    radius: 10
    color: ColorScheme.alpha(ColorScheme.primary, 0.06)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: Units.spacingRegular

        ThemedIcon {
            name: tile.icon
            size: 20
            color: ColorScheme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: tile.label
                font.pixelSize: Units.fontCaption
                color: ColorScheme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                objectName: "statValue"
                Layout.fillWidth: true
                text: tile.value
                font.bold: true
                color: ColorScheme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}

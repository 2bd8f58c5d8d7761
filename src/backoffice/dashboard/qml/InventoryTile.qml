import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// One stock figure: icon, value and label, in the given colour or the theme's.
Rectangle {
    id: tile

    // Already translated.
    property string label
    property string valueText
    property string iconName
    property color tint: "transparent"
    readonly property bool tinted: tint.a > 0

    radius: 12
    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24
    color: ColorScheme.alpha(ColorScheme.surfaceVariant, 0.5)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: Units.spacingHairline
        ThemedIcon {
            Layout.alignment: Qt.AlignHCenter
            name: tile.iconName
            size: 24
            color: tile.tinted ? tile.tint : ColorScheme.primary
        }
        Label {
            textFormat: Text.PlainText
            objectName: "valueText"
            Layout.alignment: Qt.AlignHCenter
            text: tile.valueText
            font.bold: true
            color: tile.tinted ? tile.tint : ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            text: tile.label
            color: ColorScheme.onSurfaceVariant
        }
    }
}

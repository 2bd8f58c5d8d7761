import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// One read-only line of the dashboard's product details: icon, value and its label.
RowLayout {
    property string iconName
    property string value
    // Already translated.
    property string label

    Layout.fillWidth: true
    spacing: Units.spacingMedium
    ThemedIcon {
        name: parent.iconName
        color: ColorScheme.primary
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            textFormat: Text.PlainText
            objectName: "valueText"
            Layout.fillWidth: true
            text: parent.parent.value
            wrapMode: Text.Wrap
            color: ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: parent.parent.label
            color: ColorScheme.onSurfaceVariant
            font.pixelSize: Units.fontSmall
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// One figure of the category analysis; the highlighted tile takes the primary colours.
Rectangle {
    id: tile

    // Already translated.
    property string label
    property string valueText
    property string iconName
    property bool highlighted: false

    radius: 12
    implicitHeight: column.implicitHeight + 32
    color: highlighted ? ColorScheme.alpha(ColorScheme.primaryContainer, 0.2)
                       : ColorScheme.alpha(ColorScheme.surfaceVariant, 0.5)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: 0
        ThemedIcon {
            name: tile.iconName
            color: tile.highlighted ? ColorScheme.primary : ColorScheme.onSurfaceVariant
        }
        Item { implicitHeight: 8 }
        Label {
            textFormat: Text.PlainText
            objectName: "valueText"
            Layout.fillWidth: true
            text: tile.valueText
            font.bold: true
            elide: Text.ElideRight
            // A number alone keeps to the left; set, it follows the layout's side.
            horizontalAlignment: Text.AlignLeft
            color: tile.highlighted ? ColorScheme.primary : ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: tile.label
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onSurfaceVariant
        }
    }
}

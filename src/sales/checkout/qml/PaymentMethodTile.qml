import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One payment method: icon, title and subtitle; the chosen one is outlined in the
// primary colour and carries a check mark.
AbstractButton {
    id: tile

    property string iconName
    property string title
    property string subtitle
    property bool chosen: false

    implicitHeight: 64
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 10
        color: tile.chosen ? ColorScheme.alpha(ColorScheme.primary, 0.1)
                           : "transparent"
        border.width: tile.chosen ? 2 : 1
        border.color: tile.chosen ? ColorScheme.primary
                                  : ColorScheme.alpha(ColorScheme.outline, 0.3)
    }

    contentItem: RowLayout {
        spacing: Units.spacingMedium
        ThemedIcon {
            Layout.leftMargin: Units.spacingMedium
            name: tile.iconName
            color: tile.chosen ? ColorScheme.primary : ColorScheme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: tile.title
                font.weight: tile.chosen ? 600 : 400
                color: tile.chosen ? ColorScheme.primary : ColorScheme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: tile.subtitle
                font.pixelSize: Units.fontSmall
                color: ColorScheme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        ThemedIcon {
            Layout.rightMargin: Units.spacingMedium
            visible: tile.chosen
            name: "check_circle"
            color: ColorScheme.primary
        }
    }
}

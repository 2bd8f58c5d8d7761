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
        color: tile.chosen ? Qt.rgba(ColorScheme.primary.r, ColorScheme.primary.g, ColorScheme.primary.b, 0.1)
                           : "transparent"
        border.width: tile.chosen ? 2 : 1
        border.color: tile.chosen ? ColorScheme.primary
                                  : Qt.rgba(ColorScheme.outline.r, ColorScheme.outline.g, ColorScheme.outline.b, 0.3)
    }

    contentItem: RowLayout {
        spacing: 12
        SalesIcon {
            Layout.leftMargin: 12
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
                font.pixelSize: 12
                color: ColorScheme.onSurfaceVariant
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        ThemedIcon {
            Layout.rightMargin: 12
            visible: tile.chosen
            name: "check_circle"
            color: ColorScheme.primary
        }
    }
}

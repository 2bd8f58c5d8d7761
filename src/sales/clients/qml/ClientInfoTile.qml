import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One tile of the client details: something in front (an icon by default), a title and a
// grey line under it. Only tiles with `clickable` react to a press.
ItemDelegate {
    id: tile

    property string iconName
    property string title
    property string subtitle
    property bool clickable: false
    // Shown in place of the icon, or null.
    property Component leading: null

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
            sourceComponent: tile.leading ? tile.leading : iconComponent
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
            Label {
                textFormat: Text.PlainText
                objectName: "tileSubtitle"
                Layout.fillWidth: true
                text: tile.subtitle
                color: ColorScheme.onSurfaceVariant
                font.pixelSize: Units.fontSmall
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    Component {
        id: iconComponent
        ThemedIcon {
            name: tile.iconName
            color: ColorScheme.primary
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A Material 3 chip: an outlined pill with a text, an optional leading icon and an optional
// remove button; `selected` fills it.
AbstractButton {
    id: chip

    property string iconName
    property bool selected: false
    property bool removable: false

    signal removeClicked()

    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    checkable: false

    background: Rectangle {
        radius: 8
        color: chip.selected ? ColorScheme.secondaryContainer
                             : chip.hovered ? ColorScheme.alpha(ColorScheme.onSurface, 0.08)
                                            : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: ColorScheme.outline
    }

    contentItem: Item {
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Units.spacingCompact
            ThemedIcon {
                visible: chip.iconName !== ""
                name: chip.iconName
                size: 18
                color: chip.selected ? ColorScheme.onSecondaryContainer : ColorScheme.primary
            }
            Label {
                textFormat: Text.PlainText
                text: chip.text
                font.pixelSize: Units.fontBody
                font.weight: Font.Medium
                color: chip.selected ? ColorScheme.onSecondaryContainer : ColorScheme.onSurfaceVariant
            }
            ToolButton {
                visible: chip.removable
                implicitWidth: 24
                implicitHeight: 24
                padding: Units.spacingHairline
                icon.source: Icons.url("close")
                icon.width: 16
                icon.height: 16
                onClicked: chip.removeClicked()
            }
        }
    }
}

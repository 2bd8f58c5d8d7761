import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// One entry of a details dialog: an icon, the value, and its label in grey under it.
// Only entries with `clickable` react to a press.
ItemDelegate {
    id: entry

    property string iconName
    property string value
    property string label
    property bool clickable: false
    // A code (a barcode) reads left to right in every language: its value is isolated so a
    // right-to-left layout does not move its leading or trailing marks.
    property bool leftToRight: false
    // Shown in place of the icon (a small picture), or null.
    property Component leading: null
    // Shown at the entry's end (a button), or null.
    property Component trailing: null

    Layout.fillWidth: true
    hoverEnabled: clickable
    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus
    padding: Units.spacingRegular
    leftPadding: Units.spacingRegular
    rightPadding: Units.spacingRegular

    background: Rectangle {
        radius: 8
        color: entry.clickable && (entry.down || entry.hovered)
               ? ColorScheme.alpha(ColorScheme.primary, 0.08)
               : "transparent"
    }

    contentItem: RowLayout {
        spacing: Units.spacingLarge

        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: entry.leading ? entry.leading : iconComponent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                textFormat: Text.PlainText
                objectName: "entryValue"
                Layout.fillWidth: true
                text: entry.leftToRight && entry.value !== "" ? "\u2066" + entry.value + "\u2069" : entry.value
                color: ColorScheme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                objectName: "entryLabel"
                Layout.fillWidth: true
                text: entry.label
                color: ColorScheme.onSurfaceVariant
                font.pixelSize: Units.fontSmall
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
        Loader {
            Layout.alignment: Qt.AlignVCenter
            active: entry.trailing !== null
            visible: active
            sourceComponent: entry.trailing
        }
    }

    Component {
        id: iconComponent
        ThemedIcon {
            name: entry.iconName
            color: ColorScheme.primary
        }
    }
}

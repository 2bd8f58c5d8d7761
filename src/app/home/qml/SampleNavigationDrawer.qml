import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A sample navigation drawer at the end edge of the window, opened only by dragging from
// that edge. Choosing an entry only highlights it. Its texts are shown as they stand.
Drawer {
    id: drawer

    property int selectedIndex: 0
    // Whether the window is laid out right to left; the end edge is then the left one.
    property bool rightToLeft: false
    readonly property var mailEntries: ["Inbox", "Outbox", "Favorites", "Trash"]
    readonly property var labelEntries: ["Family", "School", "Work"]

    edge: rightToLeft ? Qt.LeftEdge : Qt.RightEdge
    width: 300
    height: parent ? parent.height : 0
    interactive: true

    background: Rectangle {
        color: ColorScheme.surface
    }

    contentItem: Flickable {
        contentHeight: column.implicitHeight + 24
        clip: true

        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: Units.spacingHairline

            Heading { text: "Mail" }
            Repeater {
                model: drawer.mailEntries
                Entry { entryIndex: index }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingRegular
                Layout.bottomMargin: Units.spacingRegular
                implicitHeight: 1
                color: ColorScheme.outlineVariant
            }
            Heading { text: "Labels" }
            Repeater {
                model: drawer.labelEntries
                Entry { entryIndex: drawer.mailEntries.length + index }
            }
        }
    }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        leftPadding: Units.spacingLarge
        topPadding: Units.spacingMedium
        bottomPadding: Units.spacingRegular
        font.pixelSize: Units.fontBody
        font.weight: Font.DemiBold
        color: ColorScheme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }

    component Entry: ItemDelegate {
        required property string modelData
        required property int index
        property int entryIndex
        readonly property bool selected: drawer.selectedIndex === entryIndex

        objectName: "drawerEntry_" + modelData
        Layout.fillWidth: true
        implicitHeight: 56
        text: modelData
        onClicked: drawer.selectedIndex = entryIndex

        background: Rectangle {
            radius: 28
            color: parent.selected ? ColorScheme.secondaryContainer : "transparent"
        }
        contentItem: Label {
            textFormat: Text.PlainText
            leftPadding: Units.spacingSmall
            text: parent.text
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            font.weight: parent.selected ? Font.DemiBold : Font.Normal
            color: parent.selected ? ColorScheme.onSecondaryContainer : ColorScheme.onSurfaceVariant
        }
    }
}

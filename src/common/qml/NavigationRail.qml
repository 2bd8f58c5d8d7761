import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The Material 3 navigation rail (Qt 6.4 has none): compact, with each label under its icon,
// or extended, with labels beside the icons. A label cut short shows whole as a tooltip.
// Destinations are objects { label, icon }; `header` sits above them.
Rectangle {
    id: rail

    property var destinations: []
    // -1 when the page shown is none of the destinations.
    property int currentIndex: 0
    property bool extended: false
    property Component header: null

    readonly property real compactWidth: 80
    readonly property real extendedWidth: 256

    signal destinationChosen(int index)

    implicitWidth: extended ? Math.max(extendedWidth, headerLoader.implicitWidth + 16) : compactWidth
    color: ColorScheme.surface

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: Units.spacingRegular
        spacing: rail.extended ? 0 : 4

        Loader {
            id: headerLoader
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Units.spacingRegular
            active: rail.header !== null
            visible: active
            sourceComponent: rail.header
        }

        Repeater {
            // By count: a language change rewrites the labels in place instead of
            // destroying the buttons under the layout.
            model: rail.destinations.length

            AbstractButton {
                id: destination
                required property int index
                readonly property var entry: rail.destinations[index]
                readonly property bool selected: index === rail.currentIndex

                Layout.fillWidth: true
                Layout.leftMargin: rail.extended ? 12 : 0
                Layout.rightMargin: rail.extended ? 12 : 0
                // Compact: room for a label on two lines ("Supplier Invoice" and its
                // French and Arabic wordings do not fit on one).
                implicitHeight: rail.extended ? 56 : Math.max(64, compactColumn.implicitHeight + 12)
                text: entry.label
                objectName: "destination" + index
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                onClicked: rail.destinationChosen(index)

                // The label as a tooltip only where it is cut, beside the rail rather than over
                // the neighbouring destinations.
                readonly property bool labelCut: rail.extended ? extendedLabel.truncated
                                                               : compactLabel.truncated
                PlainToolTip {
                    objectName: "destinationToolTip"
                    visible: destination.hovered && destination.labelCut
                    delay: 600
                    text: destination.text
                    x: destination.mirrored ? -destination.x - width - Units.spacingRegular
                                            : rail.width - destination.x + Units.spacingRegular
                    y: (destination.height - height) / 2
                }

                contentItem: Item {
                    // Compact: a pill behind the icon, the label under it.
                    Column {
                        id: compactColumn
                        visible: !rail.extended
                        anchors.centerIn: parent
                        spacing: Units.spacingSmall

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 56
                            height: 32
                            radius: 16
                            color: destination.selected ? ColorScheme.secondaryContainer
                                                        : destination.hovered ? rail.hoverTint : "transparent"
                            ThemedIcon {
                                anchors.centerIn: parent
                                name: destination.entry.icon
                                color: destination.selected ? ColorScheme.onSecondaryContainer
                                                            : ColorScheme.onSurfaceVariant
                            }
                        }
                        Label {
                            id: compactLabel
                            textFormat: Text.PlainText
                            width: rail.compactWidth - 4
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            lineHeight: 0.9
                            text: destination.text
                            font.pixelSize: Units.fontSmall
                            font.weight: destination.selected ? Font.DemiBold : Font.Medium
                            color: destination.selected ? ColorScheme.onSurface : ColorScheme.onSurfaceVariant
                        }
                    }

                    // Extended: one wide pill holding the icon and the label beside it.
                    Rectangle {
                        visible: rail.extended
                        anchors.fill: parent
                        radius: height / 2
                        color: destination.selected ? ColorScheme.secondaryContainer
                                                    : destination.hovered ? rail.hoverTint : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Units.spacingLarge
                            anchors.rightMargin: Units.spacingLarge
                            spacing: Units.spacingMedium
                            ThemedIcon {
                                name: destination.entry.icon
                                color: destination.selected ? ColorScheme.onSecondaryContainer
                                                            : ColorScheme.onSurfaceVariant
                            }
                            Label {
                                id: extendedLabel
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: destination.text
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                font.weight: destination.selected ? Font.DemiBold : Font.Medium
                                color: destination.selected ? ColorScheme.onSecondaryContainer
                                                            : ColorScheme.onSurfaceVariant
                            }
                        }
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }

    readonly property color hoverTint: ColorScheme.alpha(ColorScheme.onSurface, 0.08)
}

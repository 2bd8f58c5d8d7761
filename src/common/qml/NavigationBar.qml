import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The Material 3 bottom navigation bar (Qt 6.4 has none): one button per destination, the
// selected one with a pill behind its icon. Destinations are objects { label, icon }.
Rectangle {
    id: bar

    property var destinations: []
    // -1 when the page shown is none of the destinations.
    property int currentIndex: 0

    signal destinationChosen(int index)

    implicitHeight: 80
    color: Qt.tint(ColorScheme.surface, ColorScheme.alpha(ColorScheme.surfaceTint, 0.08))

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            // By count: a language change rewrites the labels in place instead of
            // destroying the buttons under the layout.
            model: bar.destinations.length

            AbstractButton {
                id: destination
                required property int index
                readonly property var entry: bar.destinations[index]
                readonly property bool selected: index === bar.currentIndex

                Layout.fillWidth: true
                Layout.fillHeight: true
                text: entry.label
                objectName: "destination" + index
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                onClicked: bar.destinationChosen(index)

                contentItem: Item {
                  Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Units.spacingSmall
                    topPadding: Units.spacingMedium

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64
                        height: 32
                        radius: 16
                        color: destination.selected ? ColorScheme.secondaryContainer
                                                    : destination.hovered
                                                      ? ColorScheme.alpha(ColorScheme.onSurface, 0.08)
                                                      : "transparent"
                        ThemedIcon {
                            anchors.centerIn: parent
                            name: destination.entry.icon
                            color: destination.selected ? ColorScheme.onSecondaryContainer
                                                        : ColorScheme.onSurfaceVariant
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        width: destination.width - 8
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
                }
            }
        }
    }
}

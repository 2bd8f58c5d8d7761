import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kavorlent.Common

// The read-only details dialog: a header band with the record's picture (or a "?" avatar)
// that scrolls away with a parallax as the entries below it scroll up. Callers put their
// entries inside it (laid out in a ColumnLayout; give them Layout.fillWidth) and open() it.
Popup {
    id: dialog

    // The Base64 text of the record's picture, or empty.
    property string picture
    default property alias content: entries.data

    readonly property Item window: parent ? parent : null
    readonly property real bandHeight: (window ? window.height : 600) * 0.2

    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: (window ? window.width : 800) * 0.35
    height: window ? window.height - 48 : 480
    padding: 0

    background: Rectangle {
        radius: 16
        color: ColorScheme.surface
    }

    contentItem: Item {
        clip: true

        // Clips the band's top corners to the dialog's outline. The software renderer cannot
        // draw the mask (it would draw nothing at all): there the corners stay square.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: dialog.width
                height: dialog.height
                radius: 16
            }
        }

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: dialog.bandHeight + entries.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Item {
                id: band
                width: flick.width
                height: dialog.bandHeight
                clip: true

                Item {
                    // Moves at half the scrolling speed: the parallax.
                    width: parent.width
                    height: parent.height
                    y: Math.max(0, flick.contentY) / 2

                    PictureView {
                        id: backdrop
                        anchors.fill: parent
                        base64: dialog.picture
                    }
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.9) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                    RingedAvatar {
                        anchors.centerIn: parent
                        picture: dialog.picture
                    }
                }
            }

            ColumnLayout {
                id: entries
                y: dialog.bandHeight + 16
                x: 16
                width: flick.width - 32
                spacing: Units.spacingSmall
            }
        }
    }

    // The common Avatar with a "?" for no picture, in a glowing ring.
    component RingedAvatar: Item {
        property alias picture: inner.picture
        width: 78
        height: 78

        RectangularGlow {
            anchors.fill: outer
            glowRadius: 6
            spread: 0.2
            cornerRadius: outer.radius + glowRadius
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        Rectangle {
            id: outer
            anchors.fill: parent
            radius: 39
            color: ColorScheme.surface
        }
        Avatar {
            id: inner
            anchors.centerIn: parent
            size: 70
            emptyText: "?"
            letterSize: Units.fontHeadlineLarge
        }
    }
}

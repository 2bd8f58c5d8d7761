import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The frame of the sale and credit details: a modal dialog sized from the window, an
// optional bar on top, and one scrolling column of tiles. A tap outside closes it.
Popup {
    id: dialog

    property real widthRatio: 0.3
    property real heightRatio: 0.8
    // Shown above the tiles, or null.
    property Component bar: null
    default property alias tiles: column.data
    readonly property Item window: Overlay.overlay

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.max(320, (window ? window.width : 800) * widthRatio)
    height: (window ? window.height : 600) * heightRatio
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Rectangle {
        radius: 16
        color: ColorScheme.surface
    }

    contentItem: ColumnLayout {
        spacing: 0

        Loader {
            Layout.fillWidth: true
            active: dialog.bar !== null
            visible: active
            sourceComponent: dialog.bar
        }
        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: flick.width - 32
                spacing: Units.spacingHairline
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common

// The frame of a form dialog: a header band 20 % of the window high, with the
// picture behind a darkening gradient, a round avatar and the title, that collapses to a bar
// keeping the title and the save action as the form scrolls up. Callers put the form inside
// (a ColumnLayout: give its items Layout.fillWidth), call done(result) to close, and destroy
// the dialog on finished(result). A press outside closes it with no result. The save action
// runs once per press, and not at all once the dialog closes (saveGuard).
Popup {
    id: dialog

    property string title
    property string actionText
    property url actionIcon: Icons.url("check")
    property bool actionEnabled: true
    // Base64 picture for the band and the avatar, or "".
    property string picture
    property bool showAvatar: true
    // The common icon the avatar shows without a picture.
    property string avatarIcon: "image"
    property real heightFraction: 0.65
    // A bar fixed under the form (the product form's buttons), or null.
    property Component footer: null
    readonly property alias form: formColumn
    readonly property alias flickable: flick
    // Guards the save action; a save button of the footer goes through it too.
    readonly property SaveGuard saveGuard: SaveGuard { form: dialog }
    default property alias formContent: formColumn.data

    readonly property Item window: Overlay.overlay
    readonly property real bandHeight: (window ? window.height : 600) * 0.2
    readonly property real barHeight: 56
    property var result: undefined

    signal actionTriggered()
    signal avatarClicked()
    signal finished(var result)

    function done(value) {
        result = value
        close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: (window ? window.width : 800) * 0.35
    height: (window ? window.height : 600) * heightFraction
    padding: 0

    onClosed: finished(result)

    background: Rectangle {
        radius: 16
        color: ColorScheme.surface
    }

    contentItem: Item {
        clip: true

        Flickable {
            id: flick
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footerLoader.top
            contentWidth: width
            contentHeight: dialog.bandHeight + formColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: formColumn
                x: 16
                y: dialog.bandHeight + 16
                width: flick.width - 32
                spacing: Units.spacingMedium
            }
        }

        // The band shrinks as the form scrolls, down to the bar that keeps the title and action.
        Item {
            id: band
            objectName: "headerBand"
            width: parent.width
            height: Math.max(dialog.barHeight, dialog.bandHeight - Math.max(0, flick.contentY))
            clip: true

            // The band's tint and gradient are see-through: on the dialog's own colour, so
            // the fields scrolled under the band pass beneath it rather than show through.
            Rectangle {
                anchors.fill: parent
                color: ColorScheme.surface
            }
            PictureView {
                anchors.fill: parent
                base64: dialog.picture
            }
            Rectangle {
                anchors.fill: parent
                color: ColorScheme.primary
                visible: dialog.picture === ""
                opacity: 0.35
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.9) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }

            AbstractButton {
                id: avatar
                objectName: "avatar"
                visible: dialog.showAvatar
                anchors.centerIn: parent
                width: 70
                height: 70
                opacity: Math.max(0, (band.height - dialog.barHeight) / (dialog.bandHeight - dialog.barHeight))
                onClicked: dialog.avatarClicked()

                background: Rectangle {
                    radius: 35
                    color: ColorScheme.primaryContainer
                    border.width: 2
                    border.color: ColorScheme.surface
                }
                contentItem: Item {
                    PictureView {
                        id: avatarPicture
                        anchors.fill: parent
                        circular: true
                        base64: dialog.picture
                    }
                    ThemedIcon {
                        anchors.centerIn: parent
                        visible: !avatarPicture.valid
                        name: dialog.avatarIcon
                        size: 32
                        color: ColorScheme.onPrimaryContainer
                    }
                }
            }

            RowLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: dialog.barHeight
                anchors.leftMargin: Units.spacingLarge
                anchors.rightMargin: Units.spacingRegular

                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: dialog.title
                    color: "white"
                    font.pixelSize: Units.fontTitle
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Button {
                    objectName: "headerAction"
                    visible: dialog.actionText !== ""
                    enabled: dialog.actionEnabled && dialog.saveGuard.ready
                    flat: true
                    text: dialog.actionText
                    icon.source: dialog.actionIcon
                    icon.color: "white"
                    Material.foreground: "white"
                    onClicked: dialog.saveGuard.run(() => dialog.actionTriggered())
                }
            }
        }

        Loader {
            id: footerLoader
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: item ? item.implicitHeight : 0
            sourceComponent: dialog.footer
        }
    }
}

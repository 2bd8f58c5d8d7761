import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common

// A floating message with an action that hides it, for four seconds.
Popup {
    id: message

    property string text
    property string actionText

    function show() {
        open()
        lifetime.restart()
    }

    parent: Overlay.overlay
    x: parent ? parent.width * 0.1 : 0
    y: parent ? parent.height - height - 20 : 0
    width: parent ? parent.width * 0.8 : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: Units.spacingRegular
    leftPadding: Units.spacingLarge

    onClosed: lifetime.stop()

    Timer {
        id: lifetime
        interval: 4000
        onTriggered: message.close()
    }

    background: Rectangle {
        radius: 10
        color: ColorScheme.inverseSurface
    }

    contentItem: RowLayout {
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: message.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: ColorScheme.onInverseSurface
        }
        Button {
            flat: true
            text: message.actionText
            Material.foreground: ColorScheme.inversePrimary
            onClicked: message.close()
        }
    }
}

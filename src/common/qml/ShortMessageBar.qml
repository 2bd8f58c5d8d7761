import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// Shows ShortMessage at the bottom of the window, above open dialogs. Placed once in the window.
Popup {
    id: bar

    parent: Overlay.overlay
    x: (parent.width - width) / 2
    y: parent.height - height - 16
    width: Math.min(parent.width - 32, Math.max(344, message.implicitWidth + leftPadding + rightPadding))
    modal: false
    focus: false
    dim: false
    closePolicy: Popup.NoAutoClose
    padding: 14
    leftPadding: Units.spacingLarge
    rightPadding: Units.spacingLarge
    visible: ShortMessage.shown

    // A message shown while this bar was closed by someone else is shown again.
    onClosed: if (ShortMessage.shown) ShortMessage.hide()

    background: Rectangle {
        radius: 4
        color: ColorScheme.inverseSurface
    }

    contentItem: Label {
        id: message
        text: ShortMessage.text
        textFormat: Text.PlainText
        color: ColorScheme.onInverseSurface
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }
}

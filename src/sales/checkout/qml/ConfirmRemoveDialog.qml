import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Sales

// Asks before a cart line goes. Any way of closing other than "Delete" keeps the line.
Dialog {
    id: dialog

    property var line: null
    property var keep: null
    property bool removed: false

    // `keepLine` runs when the answer is not "Delete".
    function ask(cartLine, keepLine) {
        line = cartLine
        keep = keepLine
        removed = false
        open()
    }

    objectName: "confirmRemoveDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true

    onClosed: {
        if (!removed && keep)
            keep()
        keep = null
    }

    contentItem: Label {
        textFormat: Text.PlainText
        text: qsTr("Are you sure you want to delete?")
        wrapMode: Text.Wrap
        color: ColorScheme.onSurface
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelRemoveButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.close()
        }
        Button {
            objectName: "confirmRemoveButton"
            text: qsTr("Delete")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: {
                dialog.removed = true
                CheckoutProvider.removeFromCart(dialog.line.productId)
                dialog.close()
            }
        }
    }
}

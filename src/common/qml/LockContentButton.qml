import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavorlent.Common

// The app-bar button that, after a confirmation, locks every protected content again.
ToolButton {
    id: button

    icon.source: Icons.url("lock")
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Lock Protected Content")
    Accessible.name: qsTr("Lock Protected Content")
    onClicked: confirmation.open()

    Dialog {
        id: confirmation
        objectName: "lockConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        width: 400
        title: qsTr("Lock Protected Content")
        // Drawn here rather than by the style's elevation layer, which not every renderer has.
        Material.background: ColorScheme.surface
        background: Rectangle {
            radius: 12
            color: ColorScheme.surface
        }

        Label {
            textFormat: Text.PlainText
            width: parent ? parent.width : implicitWidth
            text: qsTr("This will hide all protected content. Continue?")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        footer: DialogButtonBox {
            Button {
                objectName: "cancelLockButton"
                text: qsTr("Cancel")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: confirmation.close()
            }
            Button {
                objectName: "confirmLockButton"
                text: qsTr("Lock")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: {
                    confirmation.close()
                    if (!PinLock.lockProtectedContent())
                        ShortMessage.show(qsTr("The lock could not be saved in the preferences: it holds only until the program is closed"))
                }
            }
        }
    }
}

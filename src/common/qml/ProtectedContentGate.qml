import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Kavorlent.Common

// Shows its content only after the PIN was entered: until then the content is blurred under
// a veil with the "Unlock Content" button, and can be reached neither by mouse nor keyboard.
// Put the protected content inside it.
Item {
    id: gate

    default property alias child: content.data
    property bool unlocked: false

    function relockGate() {
        PinLock.clearPinVerified()
        unlocked = false
    }

    function openPinDialog() {
        pinDialog.open()
    }

    Component.onCompleted: unlocked = PinLock.readPinVerified()

    Connections {
        target: ProtectedContentLock
        function onRaised() { gate.relockGate() }
    }

    Item {
        id: content
        anchors.fill: parent
        enabled: gate.unlocked
    }

    Item {
        id: veil
        objectName: "veil"
        anchors.fill: parent
        visible: !gate.unlocked
        clip: true

        FastBlur {
            anchors.fill: parent
            source: content
            radius: 32
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.1)
        }
        // Takes every press, hover and wheel turn meant for the content under the veil.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
        ToolButton {
            objectName: "unlockButton"
            anchors.centerIn: parent
            icon.source: Icons.url("lock")
            icon.width: 32
            icon.height: 32
            icon.color: ColorScheme.primary
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Unlock Content")
            Accessible.name: qsTr("Unlock Content")
            onClicked: gate.openPinDialog()
        }
    }

    PinEntryDialog {
        id: pinDialog
        objectName: "pinDialog"
        onFinished: verified => { if (verified) gate.unlocked = true }
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// Shows its content only after the PIN was entered: until then the content is blurred beyond
// reading under a veil with the "Unlock Content" button, and can be reached neither by mouse
// nor keyboard.
// Put the protected content inside it.
Item {
    id: gate

    default property alias child: content.data
    property bool unlocked: false
    // Window pixels per pixel of the locked picture: the larger, the less of the content shows.
    readonly property int coarseness: 24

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

        // The content is never drawn itself while locked: only a picture of it a few pixels
        // across, stretched back over its place, so no figure can be read, whichever renderer
        // draws the window (shader effects such as a blur do nothing under the software one).
        ShaderEffectSource {
            objectName: "coarsePicture"
            anchors.fill: parent
            sourceItem: gate.unlocked ? null : content
            hideSource: !gate.unlocked
            live: true
            smooth: true
            textureSize: Qt.size(Math.max(1, Math.ceil(width / gate.coarseness)),
                                 Math.max(1, Math.ceil(height / gate.coarseness)))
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

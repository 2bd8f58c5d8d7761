import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common

// Asks for the PIN and emits finished(true) once it is verified, finished(false) on "Cancel".
// While no PIN exists it first asks the owner to choose one, typed twice. After a few wrong
// PINs it counts down the wait before the next try, and "Verify" waits with it.
Dialog {
    id: dialog

    readonly property bool choosing: !PinLock.pinConfigured
    property string errorText
    // Seconds before the next PIN is looked at; 0 when one may be tried.
    property int waitSeconds: 0
    readonly property string shownError: !choosing && waitSeconds > 0
            ? PinLock.waitText(waitSeconds)
            : errorText
    // Set when the PIN in the field was found wrong, until it is changed: Verify or Enter
    // pressed again on it (a double click, a repeated key) is not another try.
    property bool entryTried: false

    signal finished(bool verified)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 360
    title: choosing ? qsTr("Choose a PIN Code") : qsTr("Enter PIN Code")
    // Drawn here rather than by the style's elevation layer, which not every renderer has.
    Material.background: ColorScheme.surface
    background: Rectangle {
        radius: 12
        color: ColorScheme.surface
    }

    onOpened: {
        pinField.text = ""
        repeatField.text = ""
        errorText = ""
        refreshWait()
        pinField.forceActiveFocus()
    }

    function refreshWait() {
        waitSeconds = choosing ? 0 : PinLock.secondsToWait()
    }

    function finish(verified) {
        close()
        finished(verified)
    }

    function submit() {
        saveGuard.run(check)
    }

    function check() {
        if (!choosing) {
            if (entryTried)
                return
            switch (PinLock.checkPin(pinField.text)) {
            case PinLock.PinVerified:
                finish(true)
                break
            case PinLock.PinNotSaved:
                // The PIN was right: retyping it would not help.
                errorText = qsTr("The unlock could not be saved in the preferences")
                break
            case PinLock.PinWaiting:
                break
            default:
                errorText = qsTr("Invalid PIN")
                entryTried = true
                // The typed text stays, ready to be corrected.
                pinField.forceActiveFocus()
                pinField.moveCursorToEnd()
            }
            refreshWait()
            return
        }
        switch (PinLock.choosePin(pinField.text, repeatField.text)) {
        case PinLock.PinChosen:
            finish(true)
            break
        case PinLock.NotFourDigits:
            errorText = qsTr("The PIN must be four digits")
            break
        case PinLock.PinsDiffer:
            errorText = qsTr("The two PINs do not match")
            break
        default:
            errorText = qsTr("The PIN could not be saved")
        }
    }

    // One check per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

    Timer {
        interval: 1000
        repeat: true
        running: dialog.visible && dialog.waitSeconds > 0
        onTriggered: dialog.refreshWait()
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingMedium

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: dialog.choosing
            text: qsTr("Choose a four-digit PIN to protect this content.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        OutlinedTextField {
            id: pinField
            objectName: "pinField"
            Layout.fillWidth: true
            focus: true
            label: qsTr("PIN")
            errorText: dialog.choosing ? "" : dialog.shownError
            echoMode: TextInput.Password
            passwordCharacter: "•"
            maximumLength: 4
            showCounter: true
            inputMethodHints: Qt.ImhDigitsOnly
            onTextChanged: dialog.entryTried = false
            onAccepted: dialog.choosing ? repeatField.forceActiveFocus() : dialog.submit()
        }
        OutlinedTextField {
            id: repeatField
            objectName: "repeatField"
            Layout.fillWidth: true
            visible: dialog.choosing
            label: qsTr("Repeat PIN")
            errorText: dialog.choosing ? dialog.errorText : ""
            echoMode: TextInput.Password
            passwordCharacter: "•"
            maximumLength: 4
            showCounter: true
            inputMethodHints: Qt.ImhDigitsOnly
            onAccepted: dialog.submit()
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.finish(false)
        }
        Button {
            objectName: "verifyButton"
            text: dialog.choosing ? qsTr("Save") : qsTr("Verify")
            enabled: dialog.choosing || dialog.waitSeconds === 0
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.submit()
        }
    }
}

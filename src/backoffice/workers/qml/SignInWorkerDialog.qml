import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Signs an active worker in, with optional notes.
Dialog {
    id: dialog

    // The chosen worker's row; null until one is chosen.
    property var chosenWorker: null
    readonly property alias workerBox: workerBox
    readonly property alias notesField: notesField
    readonly property alias signInButton: signInButton

    function chosenIndex() {
        if (!chosenWorker)
            return -1
        const candidates = WorkerProvider.signInCandidates
        for (let i = 0; i < candidates.length; ++i) {
            if (candidates[i].id === chosenWorker.id)
                return i
        }
        return -1
    }

    function signIn() {
        // Notes are kept as typed; an empty text means none.
        const notes = notesField.text === "" ? null : notesField.text
        WorkerProvider.signIn(chosenWorker.id, notes)
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 32 : 400)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Units.spacingLarger

    // One save per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingLarge

        DialogTitle {
            Layout.fillWidth: true
            icon: "login"
            text: "Sign In Worker"
        }

        WorkerChoiceBox {
            id: workerBox
            Layout.fillWidth: true
            label: "Select Worker"
            model: WorkerProvider.signInCandidates
            currentIndex: dialog.chosenIndex()
            onActivated: index => dialog.chosenWorker = WorkerProvider.signInCandidates[index]
        }
        // The choices are counted from the lists; a failed read says why under the box.
        LoadErrorLabel {
            objectName: "candidatesError"
            Layout.fillWidth: true
            reason: WorkerProvider.workersError || WorkerProvider.attendanceError
        }
        // Records that could not be read are counted under the box: one of them may hold an
        // open shift or session, and then nobody is offered.
        UnreadableRecordsLabel {
            objectName: "candidatesUnreadable"
            Layout.fillWidth: true
            count: (WorkerProvider.workersError || WorkerProvider.attendanceError) === "" ? WorkerProvider.attendanceUnreadable : 0
        }

        LabeledTextField {
            id: notesField
            Layout.fillWidth: true
            label: "Notes (Optional)"
            lines: 3
            inputMethodHints: Qt.ImhMultiLine
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular

            Item { Layout.fillWidth: true }
            Button {
                text: "Cancel"
                flat: true
                onClicked: dialog.close()
            }
            PrimaryButton {
                id: signInButton
                text: "Sign In"
                icon.source: Icons.url("login")
                enabled: dialog.chosenIndex() >= 0 && saveGuard.ready
                onClicked: saveGuard.run(dialog.signIn)
            }
        }
    }
}

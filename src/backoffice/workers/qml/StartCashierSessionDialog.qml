import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Starts a cashier session for an active worker who may be cashier and has none running.
Dialog {
    id: dialog

    // The chosen cashier's row; null until one is chosen.
    property var chosenCashier: null
    readonly property alias cashierBox: cashierBox
    readonly property alias startButton: startButton

    function chosenIndex() {
        if (!chosenCashier)
            return -1
        const candidates = WorkerProvider.cashierCandidates
        for (let i = 0; i < candidates.length; ++i) {
            if (candidates[i].id === chosenCashier.id)
                return i
        }
        return -1
    }

    function startSession() {
        WorkerProvider.startSession(chosenCashier.id)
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
            icon: "cashier"
            text: "Start Cashier Session"
        }

        WorkerChoiceBox {
            id: cashierBox
            Layout.fillWidth: true
            label: "Select Cashier"
            model: WorkerProvider.cashierCandidates
            currentIndex: dialog.chosenIndex()
            onActivated: index => dialog.chosenCashier = WorkerProvider.cashierCandidates[index]
        }
        // The choices are counted from the lists; a failed read says why under the box.
        LoadErrorLabel {
            objectName: "candidatesError"
            Layout.fillWidth: true
            reason: WorkerProvider.workersError || WorkerProvider.activeSessionsError
        }
        // Records that could not be read are counted under the box: one of them may hold an
        // open shift or session, and then nobody is offered.
        UnreadableRecordsLabel {
            objectName: "candidatesUnreadable"
            Layout.fillWidth: true
            count: (WorkerProvider.workersError || WorkerProvider.activeSessionsError) === "" ? WorkerProvider.activeSessionsUnreadable : 0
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
                id: startButton
                text: "Start Session"
                icon.source: Icons.url("play")
                enabled: dialog.chosenIndex() >= 0 && saveGuard.ready
                onClicked: saveGuard.run(dialog.startSession)
            }
        }
    }
}

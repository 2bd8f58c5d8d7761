import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Adds a worker, or edits one when opened with a worker row.
Dialog {
    id: dialog

    // The row of the worker being edited; null to add a new worker.
    property var worker: null
    readonly property bool editing: worker !== null
    property bool canBeCashier: false
    property bool isActive: true

    readonly property alias nameField: nameField
    readonly property alias phoneField: phoneField
    readonly property alias rateField: rateField
    readonly property alias addressField: addressField
    readonly property alias cashierTile: cashierTile
    readonly property alias activeTile: activeTile
    readonly property alias saveButton: saveButton

    function validateWorkerName(text) {
        return text === "" ? "Please enter a name" : ""
    }

    function validateHourlyRate(text) {
        if (text === "")
            return "Please enter an hourly rate"
        const rate = Number(text)
        if (isNaN(rate) || !(rate > 0) || rate > Format.maximumAmount)
            return "Please enter a valid rate"
        return Format.isWholeCents(rate) ? "" : "Please enter an amount with at most two decimals"
    }

    // Keeps the longest leading part made of digits, one point and two decimals.
    function keepRateDigits(text) {
        return /^[0-9]*(\.[0-9]{0,2})?/.exec(text)[0]
    }

    function saveWorker() {
        const nameValid = nameField.validate()
        const rateValid = rateField.validate()
        if (!nameValid || !rateValid)
            return
        const fields = {
            name: nameField.text,
            phoneNumber: phoneField.text,
            address: addressField.text,
            hourlyRate: Number(rateField.text),
            canBeCashier: dialog.canBeCashier,
            isActive: dialog.isActive
        }
        // A refused write is told by the provider itself; the form stays open with what was
        // typed, to be saved once the store takes it.
        let outcome
        if (editing) {
            fields.id = worker.id
            outcome = WorkerProvider.updateWorker(fields)
        } else {
            outcome = WorkerProvider.addWorker(fields)
        }
        if (outcome === WorkerProvider.Done)
            close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 32 : 500)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: Units.spacingLarger

    Component.onCompleted: {
        if (!worker)
            return
        nameField.text = worker.name
        phoneField.text = worker.phoneNumber
        addressField.text = worker.address
        rateField.text = worker.hourlyRateText
        canBeCashier = worker.canBeCashier
        isActive = worker.isActive
    }

    // One save per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingLarge

        DialogTitle {
            Layout.fillWidth: true
            icon: dialog.editing ? "edit" : "person_plus"
            text: dialog.editing ? "Edit Worker" : "Add New Worker"
        }

        LabeledTextField {
            id: nameField
            Layout.fillWidth: true
            label: "Full Name"
            validator: dialog.validateWorkerName
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingMedium

            LabeledTextField {
                id: phoneField
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: "Phone Number"
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            LabeledTextField {
                id: rateField
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: "Hourly Rate"
                field.prefixText: "$ "
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: dialog.validateHourlyRate
                inputFormatters: [dialog.keepRateDigits]
            }
        }

        LabeledTextField {
            id: addressField
            Layout.fillWidth: true
            label: "Address"
            lines: 2
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingMedium

            SwitchTile {
                id: cashierTile
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "cashier"
                label: "Can be cashier"
                checked: dialog.canBeCashier
                onToggled: dialog.canBeCashier = checked
            }
            SwitchTile {
                id: activeTile
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "done"
                label: "Active"
                checked: dialog.isActive
                onToggled: dialog.isActive = checked
            }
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
                id: saveButton
                text: dialog.editing ? "Update" : "Add"
                icon.source: Icons.url(dialog.editing ? "check" : "add")
                enabled: saveGuard.ready
                onClicked: saveGuard.run(dialog.saveWorker)
            }
        }
    }
}

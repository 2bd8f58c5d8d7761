import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// Takes a client's payment on a credit account (a CreditRecord). Emits paid() once the
// store holds it; a refused amount is told under the field, a refused write in the short
// message, and nothing is written.
Dialog {
    id: dialog

    property CreditRecord account: null
    property alias text: amountField.text
    readonly property Item window: Overlay.overlay

    signal paid()
    signal textEdited(string text)

    function updateCredit() {
        if (!amountField.validate())
            return
        const result = CreditProvider.updateCredit(account, amountField.text)
        switch (result) {
        case CreditProvider.PaymentApplied:
            close()
            paid()
            break
        case CreditProvider.PaymentEmpty:
            // Only blanks: as nothing typed.
            amountField.errorText = qsTr("Amount Paid is required")
            break
        case CreditProvider.PaymentInvalid:
            amountField.errorText = qsTr("Please enter an amount greater than 0")
            break
        case CreditProvider.PaymentUnreadable:
            amountField.errorText = Format.amountFault(amountField.text)
            break
        case CreditProvider.PaymentBeyondCents:
            amountField.errorText = qsTr("Please enter an amount with at most two decimals")
            break
        case CreditProvider.PaymentAboveAmountLeft:
            amountField.errorText = qsTr("The amount paid cannot be more than the amount left")
            break
        case CreditProvider.PaymentNotStored:
            // Nothing was written; the dialog stays open for another try.
            ShortMessage.show(qsTr("The payment could not be saved: ") + CreditProvider.lastError)
            break
        }
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (window ? window.width : 800) - 48)
    modal: true
    title: qsTr("Update Credit")
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    contentItem: LabeledTextField {
        id: amountField
        objectName: "amountField"
        label: qsTr("Amount Paid")
        hint: qsTr("Amount Paid")
        prefixIcon: "credit"
        noteText: dialog.account ? qsTr("Max Amount is") + " " + Format.plainNumber(dialog.account.amountLeft) : ""
        validator: text => text === "" ? qsTr("Amount Paid is required") : ""
        onTextEdited: {
            errorText = ""
            dialog.textEdited(text)
        }
        onAccepted: saveGuard.run(dialog.updateCredit)
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "updateButton"
            text: qsTr("Update")
            flat: true
            enabled: saveGuard.ready
            onClicked: saveGuard.run(dialog.updateCredit)
        }
    }

    // One save per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// Raises the amount paid on an invoice (a SupplierInvoiceRecord) by the amount typed.
// Emits finished(true) once the store holds the new amount.
Dialog {
    id: dialog

    property var invoice: null
    readonly property Item window: Overlay.overlay

    signal finished(bool raised)

    function updateAmountPaid() {
        const outcome = SupplierInvoiceProvider.raiseAmountPaid(invoice, amountField.text)
        switch (outcome) {
        case SupplierInvoiceProvider.AmountRaised:
            close()
            finished(true)
            break
        case SupplierInvoiceProvider.AmountEmpty:
            // Only blanks say so; an empty field does nothing.
            if (amountField.text !== "")
                amountField.errorText = qsTr("Amount Paid is required")
            break
        case SupplierInvoiceProvider.AmountInvalid:
            amountField.errorText = qsTr("Please enter an amount greater than 0")
            break
        case SupplierInvoiceProvider.AmountUnreadable:
            amountField.errorText = Format.amountFault(amountField.text)
            break
        case SupplierInvoiceProvider.AmountBeyondCents:
            amountField.errorText = qsTr("Please enter an amount with at most two decimals")
            break
        case SupplierInvoiceProvider.AmountAboveLeft:
            amountField.errorText = qsTr("Amount paid should be less than or equal to the total amount")
            break
        case SupplierInvoiceProvider.AmountNotStored:
            ShortMessage.show(qsTr("Error: ") + SupplierInvoiceProvider.lastError)
            break
        }
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (window ? window.width : 800) - 48)
    modal: true
    title: qsTr("Update Amount Paid")
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    contentItem: Item {
        implicitHeight: Math.max((dialog.window ? dialog.window.height : 600) * 0.1,
                                 amountField.implicitHeight)
        LabeledTextField {
            id: amountField
            objectName: "amountField"
            anchors.left: parent.left
            anchors.right: parent.right
            label: qsTr("Amount Paid")
            noteText: dialog.invoice ? qsTr("Total:") + Format.plainNumber(dialog.invoice.amountLeft) + " DA" : ""
            onTextEdited: errorText = ""
            onAccepted: saveGuard.run(dialog.updateAmountPaid)
        }
    }

    // One save per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

    footer: DialogButtonBox {
        Button {
            objectName: "updateButton"
            text: qsTr("Update")
            flat: true
            enabled: saveGuard.ready
            onClicked: saveGuard.run(dialog.updateAmountPaid)
        }
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            onClicked: dialog.close()
        }
    }
}

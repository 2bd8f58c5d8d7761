import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// Records a supplier invoice from billing lines of the last hours, a supplier and the amount
// paid. Closes with the result true after a save, and reloads the invoice list.
FormDialogFrame {
    id: dialog

    property real selectedSupplierId: -1
    readonly property alias form: invoiceForm
    readonly property real windowWidth: window ? window.width : 800

    function lineLabel(line) {
        return " " + line.name + " \n " + qsTr("Quantity :") + line.quantity + " \n "
                + qsTr("CreatedAt ") + ": " + line.age
    }

    // The identifier field shows the generated identifier again at every redraw.
    function redraw() {
        identifierField.text = invoiceForm.identifier
    }

    function amountError(text) {
        switch (invoiceForm.checkAmount(text)) {
        case SupplierInvoiceForm.AmountRequired:
            return qsTr("This field is required")
        case SupplierInvoiceForm.AmountUnreadable:
            return Format.amountFault(text)
        case SupplierInvoiceForm.AmountBeyondCents:
            return qsTr("Please enter an amount with at most two decimals")
        case SupplierInvoiceForm.AmountAboveTotal:
            return qsTr("Amount paid should be less than or equal to the total amount")
        case SupplierInvoiceForm.AmountNegative:
            return qsTr("The amount paid cannot be negative")
        case SupplierInvoiceForm.TotalBeyondBounds:
            return qsTr("The total of the chosen lines is beyond what an invoice can hold")
        }
        return ""
    }

    function saveSupplierInvoice() {
        const linesValid = lineChooser.validate()
        const amountValid = amountField.validate()
        if (!linesValid || !amountValid)
            return
        if (selectedSupplierId < 0) {
            ShortMessage.show(qsTr("Please select a supplier"))
            return
        }
        const outcome = invoiceForm.save(lineChooser.chosenValues, selectedSupplierId, amountField.text)
        if (outcome !== SupplierInvoiceForm.Saved) {
            if (invoiceForm.lastError !== "")
                ShortMessage.show(qsTr("Error: ") + invoiceForm.lastError)
            return
        }
        done(true)
        SupplierInvoiceProvider.loadPage()
    }

    title: qsTr("Add Invoice")
    actionText: qsTr("Create Invoice")
    actionIcon: Icons.url("cash")
    showAvatar: false
    onActionTriggered: saveSupplierInvoice()
    Component.onCompleted: invoiceForm.loadFormData()

    SupplierInvoiceForm {
        id: invoiceForm
        onLoadedChanged: dialog.redraw()
        onTotalChanged: dialog.redraw()
    }

    // The lines and suppliers offered could not be read: say so, not empty lists.
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: invoiceForm.readError
    }

    MultiSelectDialogField {
        id: lineChooser
        objectName: "lineChooser"
        Layout.fillWidth: true
        buttonText: qsTr("Choose billing items")
        title: qsTr("Products")
        items: invoiceForm.lines.map(line => ({ value: line.index, label: dialog.lineLabel(line) }))
        validator: values => values.length === 0 ? qsTr("This field is required") : ""
        onTicked: values => {
            invoiceForm.computeInvoiceTotal(values)
            dialog.redraw()
        }
        onChipClicked: value => console.log("billing line", dialog.lineLabel(
                                                invoiceForm.lines.find(line => line.index === value)))
    }

    SearchableDropDown {
        id: supplierDrop
        objectName: "supplierDropDown"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: dialog.windowWidth / 3
        label: qsTr("Supplier")
        prefixIcon: "supplier"
        entries: invoiceForm.suppliers
        onChosen: value => dialog.selectedSupplierId = value
    }

    LabeledTextField {
        id: identifierField
        objectName: "identifierField"
        Layout.fillWidth: true
        prefixIcon: "invoice"
        label: qsTr("Invoice Identifier")
        noteText: qsTr("This is an Invoice identifier")
    }

    LabeledTextField {
        id: amountField
        objectName: "amountField"
        Layout.fillWidth: true
        prefixIcon: "credit"
        label: qsTr("Amount Paid")
        noteText: qsTr("should equal or less than") + " " + Format.plainNumber(invoiceForm.total) + " "
        validator: dialog.amountError
    }
}

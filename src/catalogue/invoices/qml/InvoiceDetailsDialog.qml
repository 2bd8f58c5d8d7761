import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The details of one supplier invoice (a SupplierInvoiceRecord): amounts, dates, supplier and
// lines. The "id" entry opens the invoice document; "Update Amount Paid" raises the amount paid.
DetailsDialog {
    id: dialog

    property var invoice: null
    // Why its supplier could not be read; "" when it could. Read once here: the supplier's
    // texts are not read at all when it failed.
    readonly property string supplierError: invoice ? invoice.supplierError : ""
    readonly property bool supplierRead: invoice !== null && supplierError === ""

    signal previewRequested(var invoice)
    signal amountRaised()

    function openAmountDialog() {
        const amountDialog = amountComponent.createObject(dialog.contentItem, { invoice: dialog.invoice })
        amountDialog.open()
        return amountDialog
    }

    DetailHeading { text: qsTr("Supplier Details") }
    DetailEntry {
        objectName: "idEntry"
        iconName: "identifier"
        value: dialog.invoice ? dialog.invoice.name : ""
        label: qsTr("id")
        clickable: true
        onClicked: dialog.previewRequested(dialog.invoice)
    }
    DetailEntry {
        objectName: "totalEntry"
        iconName: "money"
        value: dialog.invoice ? Format.plainNumber(dialog.invoice.totalPrice) : ""
        label: qsTr("Total Cash")
    }
    DetailEntry {
        objectName: "amountPaidEntry"
        iconName: "cash"
        value: dialog.invoice ? Format.plainNumber(dialog.invoice.amountPaid) : ""
        label: qsTr("Amount Paid")
    }
    DetailEntry {
        objectName: "amountLeftEntry"
        iconName: "money"
        value: dialog.invoice ? Format.plainNumber(dialog.invoice.amountLeft) : ""
        label: qsTr("Amount Left")
        trailing: Component {
            Button {
                objectName: "updateAmountButton"
                text: qsTr("Update Amount Paid")
                enabled: dialog.invoice !== null && dialog.invoice.amountLeft !== 0
                onClicked: dialog.openAmountDialog()
            }
        }
    }
    DetailEntry {
        objectName: "createdAtEntry"
        iconName: "schedule"
        value: dialog.invoice ? dialog.invoice.createdAtText : ""
        label: qsTr("Date Added")
    }
    DetailEntry {
        objectName: "updatedAtEntry"
        iconName: "update"
        value: dialog.invoice ? dialog.invoice.updatedAtText : ""
        label: qsTr("Last Update")
    }

    DetailHeading { text: qsTr("Supplier") }
    DetailEntry {
        objectName: "supplierEntry"
        visible: dialog.supplierError === ""
        iconName: "name"
        value: dialog.supplierRead ? dialog.invoice.supplierFirstName : ""
        label: dialog.supplierRead ? dialog.invoice.supplierPhone : ""
    }
    // The reason in place of the supplier that could not be read.
    LoadErrorLabel {
        objectName: "supplierError"
        Layout.fillWidth: true
        reason: dialog.supplierError
    }

    DetailHeading { text: qsTr("Products") }
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: dialog.invoice ? dialog.invoice.linesError : ""
    }
    Repeater {
        objectName: "lineEntries"
        model: dialog.invoice ? dialog.invoice.lines : []
        delegate: DetailEntry {
            required property var modelData
            value: modelData.name
            label: qsTr("Product Name")
            leading: Component {
                Rectangle {
                    implicitWidth: 32
                    implicitHeight: 32
                    radius: 16
                    color: ColorScheme.secondaryContainer
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "?"
                        color: ColorScheme.onSecondaryContainer
                    }
                }
            }
            trailing: Component {
                Label {
                    textFormat: Text.PlainText
                    text: qsTr("Qty: ") + modelData.quantity
                    color: ColorScheme.onSurfaceVariant
                }
            }
        }
    }

    Component {
        id: amountComponent
        AmountPaidDialog {
            onFinished: raised => { if (raised) dialog.amountRaised() }
            onClosed: destroy()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// "Edit Quantity" for one cart line: a whole number from 1 to the product's stock.
Dialog {
    id: dialog

    required property var checkout
    property var line: null

    function openFor(cartLine) {
        line = cartLine
        field.errorText = ""
        field.text = String(cartLine.quantity)
        open()
    }

    function save() {
        const result = CheckoutProvider.editQuantity(line.productId, checkout.editQuantityText)
        switch (result) {
        case CheckoutProvider.QuantityChanged:
            close()
            break
        case CheckoutProvider.QuantityNotAvailable:
            ShortMessage.show(qsTr("Quantity not available"))
            break
        case CheckoutProvider.QuantityNotWhole:
            field.errorText = qsTr("Please enter a whole number of at least 1")
            break
        case CheckoutProvider.QuantityProductUnreadable:
            ShortMessage.show(qsTr("Error: ") + "\u2068" + CheckoutProvider.quantityError + "\u2069")
            break
        default:
            // The product is gone from the store: nothing to check the stock against.
            ShortMessage.show(qsTr("This product is no longer in the store"))
            break
        }
    }

    objectName: "editQuantityDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 380
    modal: true
    title: qsTr("Edit Quantity")

    onOpened: field.forceActiveFocus()

    contentItem: OutlinedTextField {
        id: field
        objectName: "quantityField"
        label: qsTr("Quantity")
        placeholderText: qsTr("Enter Quantity please")
        inputMethodHints: Qt.ImhDigitsOnly
        onTextChanged: dialog.checkout.editQuantityText = text
        onAccepted: dialog.save()
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelQuantityButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.close()
        }
        Button {
            objectName: "saveQuantityButton"
            text: qsTr("Save")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.save()
        }
    }
}

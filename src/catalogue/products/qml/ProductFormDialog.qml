import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// Creates a product, or edits the ProductRecord given in `product`. Closes with the result true
// after a save (and reloads the product list), false on "Cancel".
FormDialogFrame {
    id: dialog

    // The ProductRecord edited, or null for a new product.
    property var product: null
    readonly property bool editing: product !== null
    // The picture shown in the header, and the one picked in this dialog (saved when set).
    property string headerPicture: editing ? product.picture : ""
    property string pickedPicture: ""
    property real chosenSupplierId: -1
    property real chosenCategoryId: -1
    readonly property real windowWidth: window ? window.width : 800
    readonly property real windowHeight: window ? window.height : 600

    function timeAgo(when) {
        return RelativeTime.language !== "" ? RelativeTime.relativeTimeText(when) : ""
    }

    function requireText(message) {
        return text => text.trim() === "" ? message : ""
    }

    function fillFromProduct() {
        nameField.text = product.name
        descriptionField.text = product.description
        quantityField.text = String(product.quantity)
        priceBoughtField.text = Format.plainNumber(product.priceBought)
        priceSellingField.text = Format.plainNumber(product.priceSelling)
        codeField.text = product.barCode
        if (product.supplierId >= 0) {
            chosenSupplierId = product.supplierId
            supplierDrop.showLabel(product.supplierFirstName + " " + product.supplierLastName + " "
                                   + product.supplierPhone)
        }
        if (product.categoryId >= 0) {
            chosenCategoryId = product.categoryId
            categoryDrop.showLabel(product.categoryName + " " + product.categoryId)
        }
    }

    function saveProduct() {
        let valid = true
        for (const field of [nameField, priceBoughtField, priceSellingField, quantityField])
            valid = field.validate() && valid
        if (!valid)
            return
        if (!editing && chosenSupplierId < 0) {
            ShortMessage.show(qsTr("Please select a supplier"))
            return
        }
        const outcome = form.save({
            name: nameField.text,
            description: descriptionField.text,
            code: codeField.text,
            quantity: quantityField.text,
            priceBought: priceBoughtField.text,
            priceSelling: priceSellingField.text,
            supplierId: chosenSupplierId,
            categoryId: chosenCategoryId,
            picture: pickedPicture
        })
        switch (outcome) {
        case ProductForm.NoRefusal:
            done(true)
            ProductProvider.reload()
            // Search results on show are read again too.
            ProductProvider.searchAgain()
            break
        case ProductForm.InvalidNumbers: {
            const fields = { quantity: quantityField, priceBought: priceBoughtField,
                             priceSelling: priceSellingField }
            // A price says what every money field says: a comma for the point is not "no number".
            for (const name of form.refusedFields)
                fields[name].errorText = (name !== "quantity" && Format.amountFault(fields[name].text))
                        || qsTr("Please enter a valid number")
            break
        }
        case ProductForm.OutOfBounds:
            for (const name of form.refusedFields) {
                if (name === "quantity")
                    quantityField.errorText = qsTr("The quantity is beyond what a shop can hold")
                else
                    (name === "priceBought" ? priceBoughtField : priceSellingField).errorText
                        = qsTr("Please enter an amount from 0 to %1").arg(Format.maximumAmount.toFixed(0))
            }
            break
        case ProductForm.PriceBeyondCents:
            for (const name of form.refusedFields)
                (name === "priceBought" ? priceBoughtField : priceSellingField).errorText
                    = qsTr("Please enter an amount with at most two decimals")
            break
        case ProductForm.NoName:
            nameField.errorText = qsTr("Please enter the name of the product")
            break
        case ProductForm.NoSupplier:
            ShortMessage.show(qsTr("Please select a supplier"))
            break
        default:
            ShortMessage.show(qsTr("Error: ") + form.lastError)
        }
    }

    heightFraction: 1
    picture: headerPicture
    closePolicy: editing ? Popup.NoAutoClose : Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onAvatarClicked: picker.open()
    Component.onCompleted: {
        form.loadChoices()
        if (!editing)
            return
        // Filled from the stored product, never from the row it was opened from, which may
        // be older than the last save.
        if (!form.readStored()) {
            ShortMessage.show(qsTr("Error: ") + form.lastError)
            Qt.callLater(() => done(false))
            return
        }
        product = form.product
        fillFromProduct()
    }

    ProductForm {
        id: form
        product: dialog.product
    }

    PicturePicker {
        id: picker
        onPicked: picture => {
            dialog.headerPicture = picture
            dialog.pickedPicture = picture
        }
        onNothingPicked: dialog.headerPicture = ""
    }

    // The suppliers and categories offered could not be read: say so, not empty lists.
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: form.choicesError
    }
    FormHeading { text: qsTr("General Informations") }
    LabeledTextField {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: qsTr("Name")
        noteText: qsTr("Enter the name of the product")
        validator: dialog.requireText(qsTr("Please enter the name of the product"))
    }
    LabeledTextField {
        id: codeField
        objectName: "codeField"
        Layout.fillWidth: true
        label: qsTr("Codebar")
        noteText: qsTr("Enter product codebar")
        suffix: Component {
            ToolButton {
                id: codeOptions
                objectName: "codeOptionsButton"
                icon.source: Icons.url("more_vert")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("See Options")
                onClicked: codeMenu.open()

                ButtonMenu {
                    id: codeMenu
                    MenuItem {
                        text: qsTr("Scan Code Bar")
                        onTriggered: codeMenu.close()
                    }
                    MenuItem {
                        objectName: "enterCodeItem"
                        text: qsTr("Enter Code Bar")
                        onTriggered: codeField.text = form.newProductCode()
                    }
                }
            }
        }
    }
    SearchableDropDown {
        id: categoryDrop
        objectName: "categoryDropDown"
        Layout.preferredWidth: dialog.windowWidth / 3
        label: qsTr("Category")
        prefixIcon: "inventory"
        entries: form.categories
        subtitleOf: entry => dialog.timeAgo(entry.createdAt)
        onChosen: value => dialog.chosenCategoryId = value
    }
    FormNote { text: qsTr("this category is not required add it to have more statistics") }
    LabeledTextField {
        id: descriptionField
        objectName: "descriptionField"
        Layout.fillWidth: true
        label: qsTr("Description")
        noteText: qsTr("Enter the description of the product")
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: ColorScheme.outlineVariant
    }
    FormHeading { text: qsTr("Supplier Information") }
    SearchableDropDown {
        id: supplierDrop
        objectName: "supplierDropDown"
        Layout.preferredWidth: dialog.windowWidth / 3
        label: qsTr("Supplier")
        prefixIcon: "supplier"
        entries: form.suppliers
        onChosen: value => dialog.chosenSupplierId = value
    }
    FormNote { text: qsTr("If the supplier is not in the list, please add it first") }
    LabeledTextField {
        id: priceBoughtField
        objectName: "priceBoughtField"
        Layout.fillWidth: true
        label: qsTr("Price bought")
        noteText: qsTr("Enter the price bought from the supplier")
        validator: dialog.requireText(qsTr("Please enter the price bought from the supplier"))
        onTextEdited: errorText = ""
    }
    LabeledTextField {
        id: priceSellingField
        objectName: "priceSellingField"
        Layout.fillWidth: true
        label: qsTr("Price Selling")
        noteText: qsTr("Enter the price selling to the customer")
        validator: dialog.requireText(qsTr("Please enter the price selling to the customer"))
        onTextEdited: errorText = ""
    }
    LabeledTextField {
        id: quantityField
        objectName: "quantityField"
        Layout.fillWidth: true
        label: qsTr("Quantity")
        noteText: qsTr("Enter the quantity of the product")
        text: "0"
        inputMethodHints: Qt.ImhDigitsOnly
        inputFormatters: [text => text.replace(/[^0-9]/g, "")]
        validator: dialog.requireText(qsTr("Please enter the quantity of the product"))
        onTextEdited: errorText = ""
    }
    // Lets the last field scroll clear of the bottom bar.
    Item { implicitHeight: 24 }

    footer: Component {
        Pane {
            implicitHeight: dialog.windowHeight * 0.1
            padding: Units.spacingMedium
            background: Rectangle {
                color: ColorScheme.surface
                Rectangle {
                    width: parent.width
                    height: 1
                    color: ColorScheme.outlineVariant
                }
            }
            RowLayout {
                anchors.fill: parent
                spacing: Units.spacingMedium
                Button {
                    objectName: "cancelButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("Cancel")
                    flat: true
                    onClicked: dialog.done(false)
                }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: dialog.editing ? qsTr("Update Product") : qsTr("Add Product")
                    enabled: dialog.saveGuard.ready
                    onClicked: dialog.saveGuard.run(dialog.saveProduct)
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The supplier form in the shared dialog frame: creates a supplier when `supplier` is null,
// else changes that SupplierRecord. The header shows only a picture picked in this dialog.
// A create closes with the result true; a change closes without a result.
FormDialogFrame {
    id: dialog

    property var supplier: null
    readonly property bool editing: supplier !== null
    property string headerPicture
    property string pickedPicture

    function requireText(text) {
        return dialog.editing || text.trim() !== "" ? "" : qsTr("This field is required")
    }

    function save() {
        let valid = true
        for (const field of [firstNameField, lastNameField, phoneField, emailField])
            valid = field.validate() && valid
        if (!valid)
            return
        const outcome = editing
                ? form.saveChanges(supplier, firstNameField.text, lastNameField.text, phoneField.text,
                                   emailField.text, pickedPicture)
                : form.createSupplier(firstNameField.text, lastNameField.text, phoneField.text,
                                      emailField.text, pickedPicture)
        if (outcome === SupplierForm.Saved)
            done(editing ? undefined : true)
        else
            ShortMessage.show(qsTr("Error: ") + form.lastError)
    }

    title: editing ? qsTr("Edit Supplier") : qsTr("Add Supplier")
    actionText: editing ? qsTr("Update Supplier") : qsTr("Create Supplier")
    actionIcon: editing ? Icons.url("update") : Icons.url("person_add")
    picture: headerPicture
    avatarIcon: "person"
    onActionTriggered: save()
    onAvatarClicked: picker.open()
    Component.onCompleted: {
        if (!editing)
            return
        // Filled from the stored supplier, never from a row older than the last save.
        if (!form.readStored(supplier)) {
            ShortMessage.show(qsTr("Error: ") + form.lastError)
            Qt.callLater(() => done(undefined))
            return
        }
        firstNameField.text = supplier.firstName
        lastNameField.text = supplier.lastName
        phoneField.text = supplier.phonenumber
        emailField.text = supplier.email
    }

    SupplierForm { id: form }

    PicturePicker {
        id: picker
        onPicked: picture => {
            dialog.headerPicture = picture
            dialog.pickedPicture = picture
        }
        onNothingPicked: dialog.headerPicture = ""
    }

    LabeledTextField {
        id: firstNameField
        objectName: "firstNameField"
        Layout.fillWidth: true
        prefixIcon: "person"
        label: qsTr("Supplier's Name")
        noteText: qsTr("Enter the name of the Supplier")
        validator: dialog.requireText
    }
    LabeledTextField {
        id: lastNameField
        objectName: "lastNameField"
        Layout.fillWidth: true
        prefixIcon: "person"
        label: qsTr("Supplier's Last Name")
        noteText: dialog.editing ? qsTr("Enter the LastName of the Supplier ") : qsTr("Enter the LastName of the Supplier")
        validator: dialog.requireText
    }
    LabeledTextField {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        prefixIcon: "clients"
        label: qsTr("Phone Number")
        noteText: qsTr("Should be at 9 Digits")
        inputMethodHints: dialog.editing ? Qt.ImhNone : Qt.ImhDigitsOnly
        inputFormatters: dialog.editing ? [] : [text => text.replace(/[^0-9]/g, "")]
        validator: dialog.requireText
    }
    LabeledTextField {
        id: emailField
        objectName: "emailField"
        Layout.fillWidth: true
        prefixIcon: "storefront"
        label: dialog.editing ? "Email" : qsTr("Email")
        noteText: qsTr("not Required Should have @ and .com")
    }
}

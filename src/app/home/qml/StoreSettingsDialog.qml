import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common

// Edits the shop's name, address and phone number. It opens with the current details, so
// "Save" without typing keeps them; a save that could not be stored keeps the dialog open.
Dialog {
    id: dialog

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 48 : 480)
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    title: qsTr("Store Information")
    // Drawn here rather than by the style's elevation layer, which not every renderer has.
    Material.background: ColorScheme.surface
    background: Rectangle {
        radius: 12
        color: ColorScheme.surface
    }

    onAboutToShow: {
        if (!StoreInfoProvider.loaded)
            StoreInfoProvider.loadStoreInfo()
        nameField.text = StoreInfoProvider.storeName
        addressField.text = StoreInfoProvider.storeAddress
        phoneField.text = StoreInfoProvider.phoneNumber
    }
    onOpened: nameField.forceActiveFocus()

    function saveStoreSettings() {
        if (StoreInfoProvider.updateStoreInfo(nameField.text, addressField.text, phoneField.text)
                === StoreInfoProvider.Saved) {
            ShortMessage.show(qsTr("Store information saved"))
            close()
        } else {
            ShortMessage.show(qsTr("Error: ") + StoreInfoProvider.lastError)
        }
    }

    contentItem: Flickable {
        implicitHeight: Math.min(fields.implicitHeight, 360)
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: fields
            width: parent.width
            spacing: Units.spacingLarge

            OutlinedTextField {
                id: nameField
                objectName: "storeNameField"
                Layout.fillWidth: true
                Layout.topMargin: Units.spacingRegular
                label: qsTr("Store Name")
                placeholderText: qsTr("Enter your store name")
            }
            OutlinedTextField {
                id: addressField
                objectName: "storeAddressField"
                Layout.fillWidth: true
                label: qsTr("Store Address")
                placeholderText: qsTr("Enter your store address")
                lines: 3
            }
            OutlinedTextField {
                id: phoneField
                objectName: "phoneNumberField"
                Layout.fillWidth: true
                label: qsTr("Phone Number")
                placeholderText: qsTr("Enter your phone number")
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.close()
        }
        Button {
            objectName: "saveButton"
            text: qsTr("Save")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.saveStoreSettings()
        }
    }
}

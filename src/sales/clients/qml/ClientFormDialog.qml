import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The client form: creates a client (with its credit account) when `client` is null, else
// changes that ClientRecord. A header band 20 % of the window high shows the shop's client
// picture under "Credit" and shrinks to a bar as the form scrolls. A save closes the dialog
// with the result true and reloads the clients list; a press outside closes it unsaved.
Popup {
    id: dialog

    property var client: null
    readonly property bool editing: client !== null
    property var result: undefined

    readonly property Item window: Overlay.overlay
    readonly property real bandHeight: (window ? window.height : 600) * 0.2
    readonly property real barHeight: 56

    signal finished(var result)

    function save() {
        if (!fullNameField.validate()) {
            console.log("Error")
            return
        }
        const outcome = editing
                ? form.saveChanges(client, fullNameField.text, phoneField.text, emailField.text)
                : form.createClient(fullNameField.text, phoneField.text, emailField.text)
        // A refused save leaves the form open as it is, ready for another try.
        if (outcome !== ClientForm.Saved) {
            ShortMessage.show(qsTr("The client could not be saved: ") + form.lastError)
            return
        }
        result = true
        close()
    }

    objectName: "clientFormDialog"
    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: (window ? window.width : 800) * 0.35
    height: (window ? window.height : 600) * 0.8
    padding: 0

    onClosed: finished(result)
    Component.onCompleted: {
        if (!editing)
            return
        // Filled from the stored client, never from a row older than the last save.
        if (!form.readStored(client)) {
            ShortMessage.show(qsTr("Error: ") + form.lastError)
            Qt.callLater(() => close())
            return
        }
        fullNameField.text = client.fullName
        phoneField.text = client.phoneNumber
        emailField.text = client.email
    }

    background: Rectangle {
        radius: 16
        color: ColorScheme.surface
    }

    ClientForm { id: form }
    // One save per press; none once the dialog closes.
    SaveGuard {
        id: saveGuard
        form: dialog
    }

    contentItem: Item {
        objectName: "clientFormContent"
        clip: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            contentHeight: dialog.bandHeight + formColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: formColumn
                x: 16
                y: dialog.bandHeight + 16
                width: flick.width - 32
                spacing: Units.spacingMedium

                LabeledTextField {
                    id: fullNameField
                    objectName: "fullNameField"
                    Layout.fillWidth: true
                    prefixIcon: "person"
                    label: qsTr("Full Name")
                    noteText: qsTr("Enter full name (required)")
                    validator: text => text.trim() === "" ? qsTr("Full Name is required") : ""
                }
                LabeledTextField {
                    id: phoneField
                    objectName: "phoneField"
                    Layout.fillWidth: true
                    prefixIcon: "clients"
                    label: qsTr("Phone Number")
                    hint: qsTr("Enter Phone Number")
                    noteText: qsTr("Enter PhoneNumber (not required)")
                    inputMethodHints: Qt.ImhDigitsOnly
                    inputFormatters: [text => text.replace(/[^0-9]/g, "")]
                }
                LabeledTextField {
                    id: emailField
                    objectName: "emailField"
                    Layout.fillWidth: true
                    prefixIcon: "storefront"
                    label: qsTr("E-mail")
                    noteText: qsTr("Enter E-mail (not required)")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: Units.spacingRegular
                    text: dialog.editing ? qsTr("Update Client") : qsTr("Add Client")
                    icon.source: dialog.editing ? Icons.url("edit") : Icons.url("person_add")
                    enabled: saveGuard.ready
                    onClicked: saveGuard.run(dialog.save)
                }
            }
        }

        // The band shrinks as the form scrolls, down to the bar that keeps the title.
        Item {
            id: band
            objectName: "headerBand"
            width: parent.width
            height: Math.max(dialog.barHeight, dialog.bandHeight - Math.max(0, flick.contentY))
            clip: true

            Image {
                objectName: "headerPicture"
                anchors.fill: parent
                source: "qrc:/assets/images/5.jpg"
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                color: "black"
                opacity: 0.5
            }
            Label {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Units.spacingLarge
                text: qsTr("Credit")
                color: "white"
                font.pixelSize: Units.fontTitleLarge
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// "Select Client": a drop-down of the clients, newest first. It opens with no client
// chosen every time, and "Continue" needs a choice, so a sale never lands on the
// client of an earlier one.
Dialog {
    id: dialog

    // Client maps: id, fullName, identityForClient, label.
    property var clients: []
    // Why the clients could not be read; "" when they could.
    property string clientsError
    // For a credit sale rather than a client-linked sale.
    property bool credit: false
    property var choice: null
    // The entry that the typed text points at; none while the field holds the current entry's
    // label (a text typed over a former choice points at its own entry).
    readonly property int matchIndex: {
        const typed = combo.editText.toLowerCase()
        const current = combo.currentIndex >= 0 ? clients[combo.currentIndex] : undefined
        if (typed === "" || (current && current.label === combo.editText))
            return -1
        for (let i = 0; i < clients.length; ++i) {
            if (clients[i].label.toLowerCase().indexOf(typed) >= 0)
                return i
        }
        return -1
    }
    property bool continued: false
    // The field holds the label of the client chosen, not a text being typed.
    readonly property bool showsChoice: choice !== null && combo.contentItem.text === choice.label

    signal chosen(var client)
    signal dismissed()

    function chooseClient(index) {
        choice = index >= 0 && index < clients.length ? clients[index] : null
        // The label is longer than the field: show its start, the name, not its end.
        Qt.callLater(showLabelStart)
    }

    function showLabelStart() {
        if (combo.contentItem && combo.contentItem.cursorPosition !== undefined)
            combo.contentItem.cursorPosition = 0
    }

    function proceed() {
        if (!choice) {
            ShortMessage.show(qsTr("Please select a client"))
            return
        }
        continued = true
        close()
    }

    objectName: "selectClientDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: (parent ? parent.width * 0.3 : 360) + leftPadding + rightPadding
    modal: true
    title: qsTr("Select Client")

    onAboutToShow: {
        continued = false
        choice = null
        combo.currentIndex = -1
        combo.editText = ""
    }
    onClosed: {
        if (continued)
            chosen(choice)
        else
            dismissed()
    }

    contentItem: Item {
        implicitHeight: row.implicitHeight
                        + (errorLabel.visible ? Units.spacingRegular + errorLabel.implicitHeight : 0)

        RowLayout {
            id: row
            width: parent.width
            spacing: Units.spacingRegular

            ThemedIcon {
                name: "person"
            }

            ComboBox {
                id: combo
                objectName: "clientComboBox"
                Layout.preferredWidth: dialog.parent ? dialog.parent.width * 0.25 : 300
                editable: true
                model: dialog.clients
                textRole: "label"
                valueRole: "id"
                currentIndex: -1

                onActivated: index => dialog.chooseClient(index)
                // The field takes the chosen label with its cursor at the end, and the style
                // puts the cursor at the end again when its list has closed (the field turns
                // editable again), so the name scrolls out of sight. While the field shows the
                // chosen label it does not follow its cursor: its start, the name, stays drawn.
                Binding {
                    target: combo.contentItem
                    property: "autoScroll"
                    value: !dialog.showsChoice
                    restoreMode: Binding.RestoreBindingOrValue
                }
                Connections {
                    target: combo.contentItem
                    // Read here, not through showsChoice, which may not have seen the edit yet.
                    function onTextChanged() {
                        if (dialog.choice && combo.contentItem.text === dialog.choice.label)
                            dialog.showLabelStart()
                    }
                }
                onAccepted: {
                    const index = dialog.matchIndex >= 0 ? dialog.matchIndex : currentIndex
                    dialog.chooseClient(index)
                    // Once this returns the box sets its index from the typed text again, -1 for
                    // a part of a label: then the chosen label takes the typed part's place.
                    Qt.callLater(() => {
                        if (dialog.choice === dialog.clients[index])
                            currentIndex = index
                    })
                }

                delegate: PlainMenuItem {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    text: modelData.label
                    highlighted: combo.highlightedIndex === index || dialog.matchIndex === index
                }

                Label {
                    textFormat: Text.PlainText
                    x: combo.leftPadding + 2
                    anchors.verticalCenter: parent.verticalCenter
                    visible: combo.editText === ""
                    text: qsTr("Clients")
                    color: ColorScheme.onSurfaceVariant
                    opacity: 0.7
                }
            }
        }

        // Under the field, where its list would open: the clients are not "none".
        LoadErrorLabel {
            id: errorLabel
            anchors.top: row.bottom
            anchors.topMargin: Units.spacingRegular
            width: parent.width
            reason: dialog.clientsError
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelClientButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.close()
        }
        Button {
            objectName: "continueClientButton"
            text: qsTr("Continue")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.proceed()
        }
    }
}

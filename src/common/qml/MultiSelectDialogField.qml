import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A field whose button opens a dialog of items to tick. Each tick reports the items ticked so
// far (ticked); confirming makes them the chosen items (confirmed), shown as chips under the
// button; cancelling reports the chosen items again. Items are objects { value, label }.
ColumnLayout {
    id: field

    property string buttonText
    property string title
    property var items: []
    // From the chosen values to the error text to show under the field, or "".
    property var validator: null
    property var chosenValues: []
    property string errorText
    readonly property alias dialog: chooser

    signal ticked(var values)
    signal confirmed(var values)
    signal chipClicked(var value)

    function validate() {
        const error = validator ? validator(chosenValues) : ""
        errorText = error ? error : ""
        return !error
    }

    function labelOf(value) {
        const item = (items || []).find(candidate => candidate.value === value)
        return item ? item.label : ""
    }

    spacing: Units.spacingCompact

    Button {
        objectName: "chooseButton"
        Layout.fillWidth: true
        text: field.buttonText
        icon.source: Icons.url("list")
        onClicked: chooser.open()
    }

    Flow {
        objectName: "chips"
        Layout.fillWidth: true
        spacing: Units.spacingCompact
        Repeater {
            model: field.chosenValues
            delegate: Chip {
                required property var modelData
                text: field.labelOf(modelData).trim().split("\n")[0].trim()
                onClicked: field.chipClicked(modelData)
            }
        }
    }

    Label {
        textFormat: Text.PlainText
        objectName: "errorLabel"
        Layout.fillWidth: true
        Layout.leftMargin: Units.spacingLarge
        visible: field.errorText !== ""
        text: field.errorText
        color: ColorScheme.error
        font.pixelSize: Units.fontSmall
        horizontalAlignment: Text.AlignLeft
    }

    Dialog {
        id: chooser
        objectName: "chooserDialog"

        property var tickedValues: []

        function toggle(value, checked) {
            const values = tickedValues.filter(candidate => candidate !== value)
            if (checked)
                values.push(value)
            tickedValues = values
            field.ticked(values)
        }

        function confirm() {
            field.chosenValues = tickedValues
            field.confirmed(tickedValues)
            if (field.errorText !== "")
                field.validate()
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent.width - 48)
        height: Math.min(520, parent.height - 48)
        modal: true
        title: field.title
        onAboutToShow: tickedValues = field.chosenValues.slice()
        onAccepted: confirm()
        onRejected: field.ticked(field.chosenValues)

        contentItem: ListView {
            objectName: "chooserList"
            clip: true
            model: field.items
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: CheckDelegate {
                id: line
                required property var modelData
                width: ListView.view.width
                // The line's label holds a product name: plain text, never markup.
                contentItem: Label {
                    textFormat: Text.PlainText
                    leftPadding: line.mirrored ? line.indicator.width + line.spacing : 0
                    rightPadding: line.mirrored ? 0 : line.indicator.width + line.spacing
                    text: line.text
                    font: line.font
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                text: modelData.label
                checked: chooser.tickedValues.includes(modelData.value)
                onToggled: chooser.toggle(modelData.value, checked)
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "cancelChoice"
                text: qsTr("Cancel")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "confirmChoice"
                text: qsTr("Confirm")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }
}

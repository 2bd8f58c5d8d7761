import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The labelled input of every form: an outlined, tinted field and a note line under it.
// Forms call validate() on each field when their save action is pressed.
ColumnLayout {
    id: root

    property string label
    property string hint
    property string prefixIcon
    // Returns the error text to show under the field, or nothing when the text is valid.
    property var validator: null
    property alias text: field.text
    // A translation key; shown translated on the note line.
    // Shown as given: callers translate it, since it may carry a figure.
    property string noteText
    property Component suffix: null
    // Functions from the typed text to the text to keep, applied in order at each edit.
    property var inputFormatters: []

    property alias errorText: field.errorText
    property alias echoMode: field.echoMode
    property alias inputMethodHints: field.inputMethodHints
    property alias maximumLength: field.maximumLength
    property alias readOnly: field.readOnly
    property alias lines: field.lines
    readonly property alias field: field

    signal accepted()
    signal textEdited()

    spacing: Units.spacingHairline

    // Runs the validator on the current text; shows and returns whether it passed.
    function validate() {
        const error = validator ? validator(field.text) : ""
        field.errorText = error ? error : ""
        return !error
    }

    OutlinedTextField {
        id: field
        Layout.fillWidth: true
        focus: true
        label: root.label
        placeholderText: root.hint
        prefixIcon: root.prefixIcon
        suffix: root.suffix
        radius: 15
        fillColor: ColorScheme.alpha(ColorScheme.primary, 0.04)
        onAccepted: root.accepted()
        onTextEdited: {
            let kept = field.text
            for (const format of root.inputFormatters || [])
                kept = format(kept)
            if (kept !== field.text) {
                field.text = kept
                field.moveCursorToEnd()
            }
            root.textEdited()
        }
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.leftMargin: Units.spacingLarge
        Layout.rightMargin: Units.spacingLarge
        text: root.noteText
        font.pixelSize: Units.fontSmall
        opacity: 0.5
        color: ColorScheme.onSurface
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// An outlined text field: a label that rises onto the border when the field is focused or
// holds text, a hint, start and end decorations, an error line and an optional counter.
// Qt 6.4's Material style has no outlined field, so every form uses this one.
FocusScope {
    id: root

    property string label
    property string placeholderText
    property string text
    property real radius: 4
    property color fillColor: "transparent"
    property string prefixIcon
    // A text shown before the input while the field is focused or holds text ("$ ").
    property string prefixText
    property Component suffix: null
    property string errorText
    property int maximumLength: 32767
    property bool showCounter: false
    property int echoMode: TextInput.Normal
    property string passwordCharacter: "•"
    property int inputMethodHints: Qt.ImhNone
    property bool readOnly: false
    property var validator: null
    // More than 1: a multi-line field this many lines high.
    property int lines: 1
    readonly property Item editor: editorLoader.item
    readonly property bool floating: activeFocus || text.length > 0

    signal accepted()
    signal textEdited()

    implicitWidth: 280
    implicitHeight: layout.implicitHeight
    activeFocusOnTab: true

    // Places the cursor after the text, for code that rewrites what was typed.
    function moveCursorToEnd() {
        if (editor)
            editor.cursorPosition = editor.length
    }

    ColumnLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Units.spacingHairline

        Item {
            id: box
            Layout.fillWidth: true
            implicitHeight: root.lines > 1 ? Math.max(56, root.lines * 22 + 24) : 52

            Rectangle {
                id: frame
                anchors.fill: parent
                anchors.topMargin: 0
                radius: root.radius
                color: root.fillColor
                border.width: root.activeFocus ? 2 : 1
                border.color: root.errorText !== "" ? ColorScheme.error
                                                    : root.activeFocus ? ColorScheme.primary
                                                                       : ColorScheme.outline
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: root.prefixIcon !== "" ? 12 : 16
                anchors.rightMargin: root.suffix ? 4 : 16
                spacing: Units.spacingMedium

                ThemedIcon {
                    visible: root.prefixIcon !== ""
                    name: root.prefixIcon
                    Layout.alignment: root.lines > 1 ? Qt.AlignTop : Qt.AlignVCenter
                    Layout.topMargin: root.lines > 1 ? 14 : 0
                }

                Label {
                    textFormat: Text.PlainText
                    visible: root.prefixText !== "" && root.floating
                    text: root.prefixText
                    color: ColorScheme.onSurfaceVariant
                    Layout.rightMargin: -12
                }

                Item {
                    id: editorArea
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Loader {
                        id: editorLoader
                        anchors.fill: parent
                        anchors.topMargin: root.lines > 1 ? 14 : 0
                        focus: true
                        sourceComponent: root.lines > 1 ? multiLine : singleLine
                    }

                    Label {
                        id: hint
                        textFormat: Text.PlainText
                        anchors.left: parent.left
                        anchors.right: parent.right
                        y: root.lines > 1 ? 14 : (parent.height - height) / 2
                        visible: root.text.length === 0 && (root.activeFocus || root.label === "")
                        text: root.placeholderText
                        elide: Text.ElideRight
                        color: ColorScheme.onSurfaceVariant
                        opacity: 0.7
                        horizontalAlignment: Text.AlignLeft
                    }
                }

                Loader {
                    active: root.suffix !== null
                    visible: active
                    sourceComponent: root.suffix
                }
            }

            // The label: inside the field while it is empty and idle, on the border otherwise.
            Rectangle {
                id: labelPatch
                visible: root.label !== ""
                x: LayoutMirroring.enabled ? box.width - width - labelX : labelX
                y: root.floating ? -height / 2 : (root.lines > 1 ? 14 : (box.height - height) / 2)
                width: labelText.implicitWidth + (root.floating ? 8 : 0)
                height: labelText.implicitHeight
                color: root.floating ? ColorScheme.surface : "transparent"
                readonly property real labelX: root.floating ? 12
                                                             : (root.prefixIcon !== "" ? 48 : 16)

                Behavior on y { NumberAnimation { duration: 120 } }

                Label {
                    id: labelText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.label
                    font.pixelSize: root.floating ? Units.fontSmall : Units.fontEmphasis
                    color: root.errorText !== "" ? ColorScheme.error
                                                 : root.activeFocus ? ColorScheme.primary
                                                                    : ColorScheme.onSurfaceVariant
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Units.spacingLarge
            Layout.rightMargin: Units.spacingLarge
            visible: root.errorText !== "" || root.showCounter

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.errorText
                color: ColorScheme.error
                font.pixelSize: Units.fontSmall
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                textFormat: Text.PlainText
                visible: root.showCounter
                text: root.text.length + "/" + root.maximumLength
                color: ColorScheme.onSurfaceVariant
                font.pixelSize: Units.fontSmall
            }
        }
    }

    Component {
        id: singleLine
        TextField {
            text: root.text
            onTextChanged: root.text = text
            // textEdited comes before textChanged: pass the new text on first, so
            // handlers (input filters) see what was typed.
            onTextEdited: {
                root.text = text
                root.textEdited()
            }
            onAccepted: root.accepted()
            background: null
            padding: 0
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            echoMode: root.echoMode
            passwordCharacter: root.passwordCharacter
            inputMethodHints: root.inputMethodHints
            maximumLength: root.maximumLength
            readOnly: root.readOnly
            validator: root.validator
            color: ColorScheme.onSurface
            selectByMouse: true
            focus: true
        }
    }

    Component {
        id: multiLine
        Flickable {
            clip: true
            contentWidth: width
            contentHeight: area.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            focus: true
            property alias cursorPosition: area.cursorPosition
            property alias length: area.length

            TextArea.flickable: TextArea {
                id: area
                textFormat: TextEdit.PlainText
                text: root.text
                onTextChanged: {
                    if (length > root.maximumLength)
                        remove(root.maximumLength, length)
                    const typed = activeFocus && root.text !== text
                    root.text = text
                    if (typed)
                        root.textEdited()
                }
                background: null
                padding: 0
                wrapMode: TextEdit.Wrap
                inputMethodHints: root.inputMethodHints
                readOnly: root.readOnly
                color: ColorScheme.onSurface
                selectByMouse: true
                focus: true
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A drop-down with a text field: typing filters the entries by their label; choosing one puts
// its label in the field and emits chosen(value). Entries are objects { value, label, title,
// subtitle }; `subtitleOf` may compute the second line of an entry.
ColumnLayout {
    id: drop

    property string label
    property string prefixIcon
    property var entries: []
    property var subtitleOf: function (entry) { return entry.subtitle || "" }
    property alias text: field.text
    readonly property alias popup: menu
    readonly property alias list: list
    // The text typed since the last choice; empty offers every entry.
    property string filterText
    readonly property var shownEntries: {
        const wanted = filterText.toLowerCase()
        return (entries || []).filter(entry => wanted === "" || entry.label.toLowerCase().includes(wanted))
    }

    signal chosen(var value)

    // Shows an entry as chosen without emitting chosen().
    function showLabel(text) {
        field.text = text
        filterText = ""
    }

    function choose(entry) {
        showLabel(entry.label)
        menu.close()
        chosen(entry.value)
    }

    spacing: 0

    OutlinedTextField {
        id: field
        Layout.fillWidth: true
        label: drop.label
        prefixIcon: drop.prefixIcon
        radius: 15
        suffix: Component {
            ToolButton {
                objectName: "dropDownButton"
                icon.source: Icons.url("expand_more")
                onClicked: {
                    drop.filterText = ""
                    menu.opened ? menu.close() : menu.open()
                }
            }
        }
        onTextEdited: {
            drop.filterText = text
            menu.open()
        }
    }

    Popup {
        id: menu
        objectName: "dropDownMenu"
        y: field.height + 2
        width: field.width
        height: Math.min(280, list.contentHeight + topPadding + bottomPadding)
        padding: Units.spacingSmall
        background: Rectangle {
            radius: 8
            color: ColorScheme.surface
            border.color: ColorScheme.outlineVariant
        }

        ListView {
            id: list
            anchors.fill: parent
            clip: true
            model: drop.shownEntries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                required property var modelData
                width: ListView.view.width
                onClicked: drop.choose(modelData)
                contentItem: ColumnLayout {
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.title
                        elide: Text.ElideRight
                        color: ColorScheme.onSurface
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: drop.subtitleOf(modelData)
                        visible: text !== ""
                        font.pixelSize: Units.fontSmall
                        elide: Text.ElideRight
                        color: ColorScheme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}

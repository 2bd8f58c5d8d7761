import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The drop-down of the worker dialogs: a label over a box listing worker rows by name.
ColumnLayout {
    id: choice

    property alias label: caption.text
    property alias model: box.model
    property alias currentIndex: box.currentIndex
    readonly property alias box: box

    signal activated(int index)

    spacing: Units.spacingSmall

    Label {
        id: caption
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Units.fontSmall
        color: box.activeFocus ? ColorScheme.primary : ColorScheme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
    ComboBox {
        id: box
        Layout.fillWidth: true
        textRole: "name"
        displayText: currentIndex < 0 ? "" : currentText
        onActivated: index => choice.activated(index)
        delegate: PlainMenuItem {
            required property var modelData
            required property int index
            width: ListView.view.width
            text: modelData.name
            highlighted: box.highlightedIndex === index
        }
    }
}

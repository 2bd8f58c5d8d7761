import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A heading between the entries of a details dialog, with an optional close button.
RowLayout {
    id: heading

    property string text
    property bool closable: false

    signal closeClicked()

    Layout.fillWidth: true
    Layout.topMargin: Units.spacingRegular

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: heading.text
        font.pixelSize: Units.fontTitleSmall
        font.weight: Font.DemiBold
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    ToolButton {
        objectName: "closeButton"
        visible: heading.closable
        icon.source: Icons.url("close")
        onClicked: heading.closeClicked()
    }
}

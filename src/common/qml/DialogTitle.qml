import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The icon and title at the top of a dialog.
RowLayout {
    property string icon
    property alias text: title.text

    spacing: Units.spacingMedium

    Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 12
        color: ColorScheme.primaryContainer
        ThemedIcon {
            anchors.centerIn: parent
            name: parent.parent.icon
            color: ColorScheme.onPrimaryContainer
        }
    }
    Label {
        id: title
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Units.fontTitle
        font.bold: true
        color: ColorScheme.onSurface
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
}

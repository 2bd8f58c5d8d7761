import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The icon and title at the top of a worker dialog.
RowLayout {
    property string icon
    property alias text: title.text

    spacing: 12

    Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: 12
        color: ColorScheme.primaryContainer
        WorkerIcon {
            anchors.centerIn: parent
            name: parent.parent.icon
            color: ColorScheme.onPrimaryContainer
        }
    }
    Label {
        id: title
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: 20
        font.bold: true
        color: ColorScheme.onSurface
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
}

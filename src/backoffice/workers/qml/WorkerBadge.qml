import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Backoffice

// The small round badge holding the first letter of a worker's name.
Rectangle {
    id: badge

    property string letter
    property real size: 32
    property color textColor: ColorScheme.primary
    property bool bold: true
    property real fontSize: size * 0.45

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: Qt.rgba(ColorScheme.primary.r, ColorScheme.primary.g, ColorScheme.primary.b, 0.12)

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: badge.letter
        color: badge.textColor
        font.bold: badge.bold
        font.pixelSize: badge.fontSize
    }
}

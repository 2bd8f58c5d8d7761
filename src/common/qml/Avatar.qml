import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A round picture of a record, or the first character of its name when it has none.
Rectangle {
    id: avatar

    property string picture
    property string name
    property real size: 45
    property bool ring: false
    property bool upperCase: true

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: ColorScheme.primaryContainer
    border.width: ring ? 1.5 : 0
    border.color: ColorScheme.primary

    PictureView {
        id: view
        anchors.fill: parent
        anchors.margins: avatar.ring ? 2 : 0
        circular: true
        base64: avatar.picture
    }
    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !view.valid
        text: {
            const first = avatar.name.length > 0 ? avatar.name.charAt(0) : ""
            return avatar.upperCase ? first.toUpperCase() : first
        }
        font.bold: true
        font.pixelSize: avatar.size * 0.4
        color: ColorScheme.onPrimaryContainer
    }
}

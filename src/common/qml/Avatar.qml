import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A round picture of a record or, without one, the first character of its name, whole even
// when it is an emoji or a letter with its marks. `emptyText` stands in for an empty name.
Rectangle {
    id: avatar

    property string picture
    property string name
    property real size: 45
    property bool upperCase: true
    property string emptyText
    property real pictureMargins: 0
    property alias textColor: initial.color
    // 0 keeps the label's own font size.
    property real letterSize: size * 0.4
    property alias letterBold: initial.font.bold

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: ColorScheme.primaryContainer

    PictureView {
        id: view
        anchors.fill: parent
        anchors.margins: avatar.pictureMargins
        circular: true
        base64: avatar.picture
        visible: avatar.picture !== "" && valid
    }
    Label {
        id: initial
        objectName: "initial"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !view.visible
        text: {
            const first = Format.initialOf(avatar.name)
            if (first === "")
                return avatar.emptyText
            return avatar.upperCase ? first.toUpperCase() : first
        }
        font.bold: true
        color: ColorScheme.onPrimaryContainer
    }
    Binding {
        target: initial
        property: "font.pixelSize"
        value: avatar.letterSize
        when: avatar.letterSize > 0
    }
}

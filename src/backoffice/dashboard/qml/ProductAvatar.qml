import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A round picture of a product (its Base64 picture) or, without one, the first character of
// its name; "?" for an empty name.
Rectangle {
    id: avatar

    property string picture
    property string name
    property real size: 45

    // The first whole character (a surrogate pair stays whole).
    function initialOf(text) {
        if (!text || text.length === 0)
            return "?"
        const code = text.codePointAt(0)
        return String.fromCodePoint(code)
    }

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: ColorScheme.primaryContainer
    border.width: 1
    border.color: ColorScheme.primary
    clip: true

    PictureView {
        id: pictureView
        anchors.fill: parent
        anchors.margins: 1
        circular: true
        base64: avatar.picture
        visible: avatar.picture !== "" && valid
    }
    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !pictureView.visible
        text: avatar.initialOf(avatar.name)
        color: ColorScheme.onPrimaryContainer
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A product's picture in a small rounded box, or "?" when it has none.
Rectangle {
    id: thumbnail

    property string picture
    property real size: 50

    implicitWidth: size
    implicitHeight: size
    radius: 8
    clip: true
    color: ColorScheme.surfaceVariant

    PictureView {
        id: view
        anchors.fill: parent
        base64: thumbnail.picture
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !view.valid
        text: "?"
        font.bold: true
        color: ColorScheme.onSurfaceVariant
    }
}

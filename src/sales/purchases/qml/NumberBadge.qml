import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A record's number in a circle with a coloured ring, and an optional count in a small
// badge on its corner.
Rectangle {
    id: badge

    property string number
    property color ringColor: ColorScheme.primary
    property real size: 44
    property bool showCount: false
    property string count
    property color countColor: ColorScheme.primary

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: ColorScheme.surfaceVariant
    border.width: 2
    border.color: ringColor

    Label {
        textFormat: Text.PlainText
        objectName: "badgeNumber"
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: badge.number
        font.bold: true
        font.pixelSize: badge.size * 0.4
        color: ColorScheme.onSurface
    }

    Rectangle {
        objectName: "countBadge"
        visible: badge.showCount
        x: parent.width - width * 0.75
        y: -height * 0.25
        width: Math.max(18, countLabel.implicitWidth + 8)
        height: 18
        radius: 9
        color: badge.countColor

        Label {
            id: countLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: badge.count
            font.pixelSize: Units.fontCaption
            font.bold: true
            color: "white"
        }
    }
}

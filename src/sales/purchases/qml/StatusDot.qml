import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A small coloured dot before a status word.
RowLayout {
    id: status

    property color dotColor
    property alias text: word.text

    spacing: Units.spacingCompact

    Rectangle {
        objectName: "statusDot"
        width: 8
        height: 8
        radius: 4
        color: status.dotColor
    }
    Label {
        id: word
        textFormat: Text.PlainText
        objectName: "statusWord"
        Layout.fillWidth: true
        elide: Text.ElideRight
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
}

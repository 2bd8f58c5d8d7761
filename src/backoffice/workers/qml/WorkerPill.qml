import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// A rounded status label, tinted with its colour, with an optional icon.
Rectangle {
    id: pill

    property string text
    property string icon
    property color tint: ColorScheme.primary
    property color textColor: tint
    property color fill: ColorScheme.alpha(tint, 0.12)

    implicitWidth: row.implicitWidth + 20
    implicitHeight: Math.max(26, row.implicitHeight + 8)
    radius: height / 2
    color: fill

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Units.spacingSmall

        ThemedIcon {
            visible: pill.icon !== ""
            name: pill.icon
            size: 14
            color: pill.textColor
        }
        Label {
            textFormat: Text.PlainText
            text: pill.text
            color: pill.textColor
            font.pixelSize: Units.fontSmall
            font.bold: true
        }
    }
}

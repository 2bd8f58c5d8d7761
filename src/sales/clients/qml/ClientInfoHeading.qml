import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The heading over the tiles of a client details tab.
Label {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    Layout.topMargin: 8
    Layout.bottomMargin: 4
    font.pixelSize: 18
    font.weight: Font.DemiBold
    color: ColorScheme.onSurface
    horizontalAlignment: Text.AlignLeft
}

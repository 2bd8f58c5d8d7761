import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The heading over the tiles of a client details tab.
Label {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    Layout.topMargin: Units.spacingRegular
    Layout.bottomMargin: Units.spacingSmall
    font.pixelSize: Units.fontTitleSmall
    font.weight: Font.DemiBold
    color: ColorScheme.onSurface
    horizontalAlignment: Text.AlignLeft
}

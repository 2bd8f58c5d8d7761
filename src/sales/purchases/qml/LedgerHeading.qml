import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A heading between the tiles of the sale and credit details.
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

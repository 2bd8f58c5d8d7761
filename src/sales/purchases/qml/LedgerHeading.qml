import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A heading between the tiles of the sale and credit details.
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

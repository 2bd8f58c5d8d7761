import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A grey heading between the groups of a form.
Label {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    Layout.topMargin: Units.spacingSmall
    font.pixelSize: Units.fontSubtitle
    font.weight: Font.DemiBold
    color: ColorScheme.onSurfaceVariant
    horizontalAlignment: Text.AlignLeft
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// A grey note under a form's field.
Label {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    font.pixelSize: Units.fontSmall
    color: ColorScheme.onSurfaceVariant
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
}

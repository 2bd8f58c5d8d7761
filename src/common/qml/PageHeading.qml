import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The title and subtitle at the top of a page.
ColumnLayout {
    property alias title: titleLabel.text
    property alias subtitle: subtitleLabel.text

    spacing: Units.spacingSmall

    Label {
        id: titleLabel
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Units.fontHeadline
        font.bold: true
        color: ColorScheme.onSurface
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        id: subtitleLabel
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Units.fontBody
        color: ColorScheme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}

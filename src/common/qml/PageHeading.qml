import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The title and subtitle at the top of a worker page.
ColumnLayout {
    property alias title: titleLabel.text
    property alias subtitle: subtitleLabel.text

    spacing: 4

    Label {
        id: titleLabel
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: 26
        font.bold: true
        color: ColorScheme.onSurface
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        id: subtitleLabel
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: 14
        color: ColorScheme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}

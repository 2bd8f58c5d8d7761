import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The program's title at the head of the extended rail, in a box whose gradient border swells
// and turns with a value running from 0 to 1 over twenty seconds and back, for ever.
Item {
    id: title

    property real v: 0

    implicitWidth: 240
    implicitHeight: 110

    SequentialAnimation on v {
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 20000 }
        NumberAnimation { from: 1; to: 0; duration: 20000 }
    }

    // Qt 6.4 shapes cannot stroke with a gradient: the border is painted here.
    Canvas {
        id: border
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const v = title.v
            if (v <= 0)
                return
            const w = 2 * v
            const angle = 2 * Math.PI * v
            const cx = width / 2
            const cy = height / 2
            const half = width / 2
            const gradient = ctx.createLinearGradient(cx - Math.cos(angle) * half, cy - Math.sin(angle) * half,
                                                      cx + Math.cos(angle) * half, cy + Math.sin(angle) * half)
            gradient.addColorStop(0.0, ColorScheme.alpha(ColorScheme.primary, 0.5 * v))
            gradient.addColorStop(0.25, ColorScheme.alpha(ColorScheme.onPrimary, 0.1))
            gradient.addColorStop(0.5, ColorScheme.alpha(ColorScheme.onPrimary, 0.1))
            gradient.addColorStop(0.75, ColorScheme.alpha(ColorScheme.primary, 0.5))
            gradient.addColorStop(1.0, ColorScheme.alpha(ColorScheme.secondary, 0.5))
            ctx.strokeStyle = gradient
            ctx.lineWidth = w
            ctx.beginPath()
            ctx.roundedRect(w / 2, w / 2, width - w, height - w, 14, 14)
            ctx.stroke()
        }
    }
    onVChanged: border.requestPaint()

    RowLayout {
        anchors.centerIn: parent
        spacing: Units.spacingRegular
        ThemedIcon {
            name: "storefront"
            size: 30
            color: ColorScheme.primary
        }
        Label {
            textFormat: Text.PlainText
            text: qsTr("Kavorlent")
            font.pixelSize: Units.fontTitle
            font.weight: 600
            color: ColorScheme.onSurface
        }
    }
}

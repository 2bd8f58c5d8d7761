import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// The menu of a menu button, declared inside that button: as wide as its widest entry (the
// style's fixed width cuts longer entries) and opened under the button, its end side on the
// button's end side, so that it grows into the window rather than past the window's edge.
Menu {
    id: menu

    // The button it opens from; its visual parent unless set.
    property Item button: parent

    // No wider than the window, less a margin on each side.
    readonly property real widest: {
        let widest = implicitWidth
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth + leftPadding + rightPadding)
        }
        const window = button && button.Window.window ? button.Window.window.width : widest
        return Math.min(widest, window - 2 * Units.spacingRegular)
    }

    width: widest
    x: !button ? 0 : button.mirrored ? 0 : button.width - width
    y: button ? button.height : 0
}

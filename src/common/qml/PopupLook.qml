import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// How the popups of its window are drawn. The page behind a modal popup is dimmed with the
// scheme's scrim: the style's own dimming is near-white in the dark theme, which turns the
// page light grey behind a dark dialog. Under the software renderer, which cannot draw the
// style's shadow layers, a popup's surface is drawn without its shadow rather than not at all
// (its text would otherwise stand on the dimmed page).
Item {
    id: look

    readonly property color scrim: ColorScheme.alpha(ColorScheme.scrim, 0.5)
    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software

    function restyle() {
        const overlay = Overlay.overlay
        if (!overlay)
            return
        for (let i = 0; i < overlay.children.length; ++i) {
            const child = overlay.children[i]
            // A popup item may be on its way out while the list changes.
            if (!child)
                continue
            if (child instanceof Rectangle) {
                // A dimmer; the popups themselves are not plain rectangles.
                if (child.objectName !== "modalDim") {
                    child.objectName = "modalDim"
                    child.color = Qt.binding(() => look.scrim)
                }
            } else if (softwareRenderer && child.background && child.background.layer
                       && child.background.layer.enabled) {
                child.background.layer.enabled = false
            }
        }
    }

    Connections {
        target: look.Overlay.overlay
        function onChildrenChanged() { look.restyle() }
    }
}

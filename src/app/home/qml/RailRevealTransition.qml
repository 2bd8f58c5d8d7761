import QtQuick
import Kavorlent.Common

// Unfolds the rail: shows `sizeFactor` of its width from the start side, slid towards the end
// side by the part of one rail width that `offsetFactor` has not yet covered.
Rectangle {
    id: transition

    property Item content
    property real sizeFactor: 1
    property real offsetFactor: 1
    readonly property real contentWidth: content ? content.implicitWidth : 0

    implicitWidth: contentWidth * sizeFactor
    color: ColorScheme.surface
    clip: true

    onContentChanged: if (content) content.parent = holder

    Item {
        id: holder
        width: transition.contentWidth
        height: transition.height
        // Aligned to the start side; the end side is to the left when the window is mirrored.
        readonly property bool mirrored: transition.LayoutMirroring.enabled
        x: (mirrored ? transition.width - width : 0)
           + (mirrored ? -1 : 1) * (1 - transition.offsetFactor) * width
    }

    Binding {
        target: transition.content
        property: "width"
        value: holder.width
        when: transition.content !== null
    }
    Binding {
        target: transition.content
        property: "height"
        value: holder.height
        when: transition.content !== null
    }
}

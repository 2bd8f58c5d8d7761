import QtQuick
import Kavorlent.Common

// Unfolds the bottom bar: shows `sizeFactor` of its height from the top, slid down by the
// part of one bar height that `offsetFactor` has not yet covered.
Rectangle {
    id: transition

    property Item content
    property real sizeFactor: 1
    property real offsetFactor: 1
    readonly property real contentHeight: content ? content.implicitHeight : 0

    implicitHeight: contentHeight * sizeFactor
    color: ColorScheme.surface
    clip: true

    onContentChanged: if (content) content.parent = holder

    Item {
        id: holder
        width: transition.width
        height: transition.contentHeight
        y: (1 - transition.offsetFactor) * height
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

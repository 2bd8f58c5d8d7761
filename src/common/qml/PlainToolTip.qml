import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A tooltip whose text may come from the store, shown as it stands and never as markup. A
// long text wraps within a readable width and stops, elided, after a few lines: a note of
// thousands of characters would otherwise cover the whole window. Centred over its item from
// the width it is drawn at: the style centres it from its unwrapped width, which put a long
// text far to the start of its item, out at the window's edge.
ToolTip {
    id: tip

    readonly property real readableWidth: 360
    readonly property int readableLines: 8

    width: Math.min(implicitWidth, readableWidth + leftPadding + rightPadding)
    x: parent ? (parent.width - width) / 2 : 0

    contentItem: Label {
        textFormat: Text.PlainText
        text: tip.text
        font: tip.font
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        maximumLineCount: tip.readableLines
        elide: Text.ElideRight
    }
}

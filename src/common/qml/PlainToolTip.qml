import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A tooltip whose text may come from the store, shown as it stands and never as markup. A
// long text wraps within a readable width and stops, elided, after a few lines: a note of
// thousands of characters would otherwise cover the whole window.
ToolTip {
    id: tip

    readonly property real readableWidth: 360
    readonly property int readableLines: 8

    width: Math.min(implicitWidth, readableWidth + leftPadding + rightPadding)

    contentItem: Label {
        textFormat: Text.PlainText
        text: tip.text
        font: tip.font
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        maximumLineCount: tip.readableLines
        elide: Text.ElideRight
    }
}

import QtQuick
import QtQuick.Controls

// A menu or drop-down entry whose text may come from the store. The style's own entry
// reads its text as markup, so a name holding a tag would be drawn, fetched, or crash.
MenuItem {
    id: entry

    contentItem: Label {
        readonly property real indicatorPadding: entry.checkable && entry.indicator
                                                 ? entry.indicator.width + entry.spacing : 0
        textFormat: Text.PlainText
        leftPadding: entry.mirrored ? 0 : indicatorPadding
        rightPadding: entry.mirrored ? indicatorPadding : 0
        text: entry.text
        font: entry.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }
}

import QtQuick
import QtQuick.Controls

// A tooltip whose text may come from the store, shown as it stands and never as markup.
ToolTip {
    id: tip

    contentItem: Label {
        textFormat: Text.PlainText
        text: tip.text
        font: tip.font
        wrapMode: Text.Wrap
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// Why a list or a figure could not be read, shown where its rows would be: "Error: " and the
// store's own message, as plain text. Hidden while there is no reason.
Label {
    // The failure's message; "" when the read succeeded.
    property string reason

    objectName: "listError"
    visible: reason !== ""
    textFormat: Text.PlainText
    // The store's words are isolated, so that in Arabic their closing punctuation stays at
    // their end.
    text: qsTr("Error: ") + "\u2068" + reason + "\u2069"
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    color: ColorScheme.error
}

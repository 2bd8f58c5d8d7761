import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// The line after a list's rows that says how many of its records could not be read (their
// stored bytes damaged): the list shows the others, and this line stands where those rows
// would be. Hidden while every record was read. Its height is bound, never found by a
// positioner's or a layout's later pass: among the rows of a Column in a layout, such a late
// change left the table's height behind and the page could not scroll to its end.
Item {
    id: line

    // How many records were passed over.
    property int count: 0

    objectName: "unreadableRecords"
    visible: count > 0
    implicitWidth: icon.width + Units.spacingRegular + text.implicitWidth
    implicitHeight: Math.max(icon.height, text.implicitHeight)

    ThemedIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        name: "warning"
        size: 20
        color: ColorScheme.error
    }
    Label {
        id: text
        objectName: "unreadableRecordsText"
        anchors.left: icon.right
        anchors.leftMargin: Units.spacingRegular
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: qsTr("Records that could not be read: %1").arg(line.count)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: ColorScheme.error
    }
}

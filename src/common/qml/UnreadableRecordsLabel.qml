import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The line after a list's rows that says how many of its records could not be read (their
// stored bytes damaged): the list shows the others, and this line stands where those rows
// would be. Hidden while every record was read.
RowLayout {
    id: line

    // How many records were passed over.
    property int count: 0

    objectName: "unreadableRecords"
    visible: count > 0
    spacing: Units.spacingRegular

    ThemedIcon {
        name: "warning"
        size: 20
        color: ColorScheme.error
    }
    Label {
        objectName: "unreadableRecordsText"
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: qsTr("Records that could not be read: %1").arg(line.count)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        color: ColorScheme.error
    }
}

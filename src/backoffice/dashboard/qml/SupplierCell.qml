import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The supplier of a product row: a round initial of the product's supplier name beside the
// linked supplier's first name and, in grey, its phone.
RowLayout {
    id: cell

    property var row
    property real circleSize: 35

    spacing: 6

    Rectangle {
        implicitWidth: cell.circleSize
        implicitHeight: cell.circleSize
        radius: cell.circleSize / 2
        color: ColorScheme.secondaryContainer
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: {
                const name = cell.row ? cell.row.supplierName : ""
                return name ? String.fromCodePoint(name.codePointAt(0)).toUpperCase() : "?"
            }
            font.bold: true
            font.pixelSize: 15
            color: ColorScheme.onSecondaryContainer
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: cell.row ? cell.row.supplierFirstName : ""
            elide: Text.ElideRight
            color: ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: cell.row ? cell.row.supplierPhone : ""
            elide: Text.ElideRight
            color: "grey"
            font.pixelSize: 12
        }
    }
}

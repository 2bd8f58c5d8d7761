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

    spacing: Units.spacingCompact

    Avatar {
        size: cell.circleSize
        name: cell.row ? cell.row.supplierName : ""
        emptyText: "?"
        color: ColorScheme.secondaryContainer
        textColor: ColorScheme.onSecondaryContainer
        letterSize: 15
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
            font.pixelSize: Units.fontSmall
        }
    }
}

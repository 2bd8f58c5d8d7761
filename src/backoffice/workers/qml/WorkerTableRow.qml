import QtQuick
import Kavorlent.Common
import Kavorlent.Backoffice

// One row of a WorkerDataTable: as wide as the table, a thin line under it.
Item {
    width: ListView.view ? ListView.view.width : 0
    implicitHeight: 60

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(ColorScheme.outlineVariant.r, ColorScheme.outlineVariant.g,
                       ColorScheme.outlineVariant.b, 0.6)
    }
}

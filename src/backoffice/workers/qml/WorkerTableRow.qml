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
        color: ColorScheme.alpha(ColorScheme.outlineVariant, 0.6)
    }
}

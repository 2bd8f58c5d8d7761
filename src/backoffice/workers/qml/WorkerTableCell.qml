import QtQuick

// One cell of a WorkerDataTable row: placed and sized by its column; its content is
// centred vertically (anchor it with anchors.verticalCenter: parent.verticalCenter).
Item {
    property Item dataTable
    property int column

    x: dataTable ? dataTable.cellX(column) : 0
    width: dataTable ? dataTable.cellWidth(column) : 0
    height: parent ? parent.height : 0
    clip: true
}

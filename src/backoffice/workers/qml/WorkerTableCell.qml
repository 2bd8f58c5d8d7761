import QtQuick

// One cell of a WorkerDataTable row: placed and sized by its column; its content is
// centred vertically (anchor it with anchors.verticalCenter: parent.verticalCenter).
Item {
    property Item table
    property int column

    x: table ? table.cellX(column) : 0
    width: table ? table.cellWidth(column) : 0
    height: parent ? parent.height : 0
    clip: true
}

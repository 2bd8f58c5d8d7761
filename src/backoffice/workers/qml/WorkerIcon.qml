import QtQuick
import QtQuick.Controls.impl
import Kavorlent.Common
import Kavorlent.Backoffice

// One of the worker pages' line icons, by name, tinted in `color`.
Item {
    id: icon

    property string name
    property real size: 24
    property alias color: image.color

    implicitWidth: size
    implicitHeight: size

    IconImage {
        id: image
        anchors.fill: parent
        source: WorkerIcons.url(icon.name)
        sourceSize: Qt.size(icon.size, icon.size)
        color: ColorScheme.onSurfaceVariant
    }
}

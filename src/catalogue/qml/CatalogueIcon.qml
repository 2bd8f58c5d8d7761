import QtQuick
import QtQuick.Controls.impl
import Kavorlent.Common

// One of the catalogue's line icons, by name, tinted in `color`.
Item {
    property string name
    property real size: 24
    property alias color: image.color

    implicitWidth: size
    implicitHeight: size

    IconImage {
        id: image
        anchors.fill: parent
        source: CatalogueIcons.url(parent.name)
        sourceSize: Qt.size(parent.size, parent.size)
        color: ColorScheme.onSurfaceVariant
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Products" cell of a supplier's row: "Empty" without products, else the round pictures
// of the first three products ("?" for one without picture), overlapping by half, and a
// "+N" badge for the others.
Item {
    id: thumbnails

    property int productCount: 0
    // Pictures of the first three products, "" for one without picture.
    property var pictures: []
    readonly property real size: 28

    implicitWidth: productCount === 0 ? emptyLabel.implicitWidth : row.width
    implicitHeight: size

    Label {
        id: emptyLabel
        textFormat: Text.PlainText
        objectName: "emptyLabel"
        anchors.verticalCenter: parent.verticalCenter
        visible: thumbnails.productCount === 0
        text: qsTr("Empty")
        color: ColorScheme.onSurfaceVariant
    }

    Row {
        id: row
        visible: thumbnails.productCount > 0
        spacing: -thumbnails.size / 2

        Repeater {
            objectName: "thumbnailRepeater"
            model: Math.min(3, thumbnails.productCount)
            delegate: Avatar {
                required property int index
                size: thumbnails.size
                picture: thumbnails.pictures[index] || ""
                color: "white"
                border.color: ColorScheme.outlineVariant
                pictureMargins: Units.spacingHairline
                emptyText: "?"
                textColor: "black"
                letterSize: 0
                letterBold: false
            }
        }
        Rectangle {
            objectName: "moreBadge"
            visible: thumbnails.productCount > 3
            width: thumbnails.size
            height: thumbnails.size
            radius: width / 2
            color: "white"
            border.color: ColorScheme.outlineVariant
            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "+" + (thumbnails.productCount - 3)
                font.pixelSize: Units.fontCaption
                color: "grey"
            }
        }
    }
}

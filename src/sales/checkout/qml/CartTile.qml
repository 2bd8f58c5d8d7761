import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One cart line as a tile: picture, name, unit price, quantity and a delete button.
SwipeDelegate {
    id: tile

    property var line: ({})

    signal swipedAway()
    signal removeClicked()


    width: 130
    padding: Units.spacingRegular
    focusPolicy: Qt.NoFocus

    swipe.left: mirrored ? removeBackground : null
    swipe.right: mirrored ? null : removeBackground
    swipe.onCompleted: tile.swipedAway()

    background: Rectangle {
        radius: 10
        color: tile.pressed ? ColorScheme.surfaceVariant : ColorScheme.surface
        border.width: 1
        border.color: ColorScheme.outlineVariant
    }

    Component {
        id: removeBackground
        Rectangle {
            width: tile.width
            height: tile.height
            radius: 10
            color: "#d32f2f"
            ThemedIcon {
                name: "delete"
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
                x: tile.mirrored ? 12 : parent.width - width - 12
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: Units.spacingSmall

        ProductThumbnail {
            Layout.alignment: Qt.AlignHCenter
            size: 60
            picture: tile.line.picture
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: tile.line.name
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: ColorScheme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            // Shown as written, untranslated.
            text: "unit: " + Format.plainNumber(tile.line.price) + " DA"
            font.pixelSize: Units.fontCaption
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: ColorScheme.onSurfaceVariant
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                objectName: "lineQuantity"
                text: "x" + tile.line.quantity
                font.bold: true
                color: ColorScheme.primary
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "tileDeleteButton"
                implicitWidth: 30
                implicitHeight: 30
                padding: Units.spacingSmall
                focusPolicy: Qt.NoFocus
                icon.source: Icons.url("delete")
                icon.color: "#d32f2f"
                icon.width: 18
                icon.height: 18
                onClicked: tile.removeClicked()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One cart line in the list: picture, name, unit price, line amount and quantity.
// A swipe from the end side towards the start shows the delete background.
SwipeDelegate {
    id: entry

    property var line: ({})

    signal swipedAway()


    padding: Units.spacingRegular
    focusPolicy: Qt.NoFocus

    swipe.left: mirrored ? removeBackground : null
    swipe.right: mirrored ? null : removeBackground
    swipe.onCompleted: entry.swipedAway()

    Component {
        id: removeBackground
        Rectangle {
            width: entry.width
            height: entry.height
            color: "#d32f2f"
            ThemedIcon {
                name: "delete"
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
                x: entry.mirrored ? 16 : parent.width - width - 16
            }
        }
    }

    contentItem: RowLayout {
        spacing: Units.spacingMedium

        ProductThumbnail {
            picture: entry.line.picture
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Units.spacingHairline
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: entry.line.name
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: ColorScheme.onSurface
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: qsTr("unit:") + " " + Format.plainNumber(entry.line.price) + " DA"
                font.pixelSize: Units.fontSmall
                horizontalAlignment: Text.AlignLeft
                color: ColorScheme.onSurfaceVariant
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: qsTr("Total:") + " " + Format.plainNumber(Format.lineAmount(entry.line.price, entry.line.quantity))
                font.pixelSize: Units.fontSmall
                horizontalAlignment: Text.AlignLeft
                color: ColorScheme.onSurfaceVariant
            }
        }

        Label {
            textFormat: Text.PlainText
            objectName: "lineQuantity"
            text: "x" + entry.line.quantity
            font.bold: true
            color: ColorScheme.primary
        }
    }
}

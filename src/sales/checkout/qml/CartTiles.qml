import QtQuick
import QtQuick.Controls
import Kavorlent.Sales

// The cart as tiles 130 wide, wrapped into rows in cart order.
Flickable {
    id: tiles

    signal editRequested(var line)
    signal removeRequested(var line, var keep)

    objectName: "cartTiles"
    clip: true
    contentWidth: width
    contentHeight: flow.implicitHeight
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.vertical: ScrollBar {}

    Flow {
        id: flow
        width: tiles.width
        spacing: 3

        Repeater {
            model: CheckoutProvider.cart

            CartTile {
                required property var modelData
                objectName: "cartTile_" + modelData.name
                line: modelData
                onClicked: tiles.editRequested(modelData)
                onSwipedAway: tiles.removeRequested(modelData, () => swipe.close())
                onRemoveClicked: tiles.removeRequested(modelData, () => {})
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Sales

// The cart as a list, one entry per line in cart order.
ListView {
    id: list

    // A line was tapped; `line` is its map.
    signal editRequested(var line)
    // A line was swiped away; `keep` puts it back when the removal is refused.
    signal removeRequested(var line, var keep)

    objectName: "cartList"
    clip: true
    spacing: Units.spacingSmall
    model: CheckoutProvider.cart
    boundsBehavior: Flickable.StopAtBounds

    delegate: CartLineEntry {
        required property var modelData
        width: ListView.view.width
        objectName: "cartLine_" + modelData.name
        line: modelData
        onClicked: list.editRequested(modelData)
        onSwipedAway: list.removeRequested(modelData, () => swipe.close())
    }
}

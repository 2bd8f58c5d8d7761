import QtQuick
import QtQuick.Controls
import Kavorlent.Sales

// Stands in for the purchases page until that page lands: its "Checkout" button alone.
Item {
    id: launcher

    Button {
        objectName: "checkoutButton"
        anchors.centerIn: parent
        highlighted: true
        text: qsTr("Checkout")
        icon.source: SalesIcons.url("shopping_cart")
        onClicked: checkoutScreen.createObject(launcher).open()
    }

    Component {
        id: checkoutScreen
        CheckoutScreen {
            destroyOnClose: true
        }
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Sales

// Stands in for the purchases page until that page lands: its "Checkout" button alone.
Item {
    id: launcher

    // The open checkout; none once it has closed.
    property CheckoutScreen checkout: null

    Button {
        objectName: "checkoutButton"
        anchors.centerIn: parent
        highlighted: true
        text: qsTr("Checkout")
        icon.source: SalesIcons.url("shopping_cart")
        onClicked: {
            launcher.checkout = checkoutScreen.createObject(launcher)
            launcher.checkout.open()
        }
    }

    Component {
        id: checkoutScreen
        CheckoutScreen {
            destroyOnClose: true
        }
    }
}

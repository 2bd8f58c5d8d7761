import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The payment panel that slides up over the cart side: the amount due, the change
// calculator, the payment methods, the credit sale's amount paid and "Process Payment".
// It keeps no state of its own; it reads and sets the checkout's.
Item {
    id: panel

    required property var checkout
    readonly property bool sliding: slideAnimation.running || heightAnimation.running
    // How long a slide or a change of height takes, in milliseconds; tests shorten it.
    property int slideDuration: 300

    function dragPanel(movement) {
        checkout.panelHeight = Math.max(200, Math.min(850, checkout.panelHeight - movement))
    }
    function togglePanelHeight() {
        checkout.panelHeight = checkout.panelHeight === 200 ? 850 : 200
    }
    function toggleChangeCalculator() {
        checkout.showChangeCalculator = !checkout.showChangeCalculator
        if (!checkout.showChangeCalculator) {
            checkout.amountReceivedText = ""
            checkout.change = 0
        }
    }
    function computeChange(text) {
        checkout.change = Format.changeDue(text, checkout.subtotal)
    }
    function togglePaymentMethods() {
        checkout.showPaymentMethods = !checkout.showPaymentMethods
        if (!checkout.showPaymentMethods)
            checkout.paymentMethodKey = ""
    }
    function selectPaymentMethod(key) {
        checkout.paymentMethodKey = checkout.paymentMethodKey === key ? "" : key
    }
    // Keeps the longest beginning that is digits, optionally a point and at most two more;
    // an edit that would take the amount beyond what a shop takes keeps the former text.
    function receivedAmountText(text, former) {
        const kept = text.match(/^\d+(\.\d{0,2})?/)
        if (!kept)
            return ""
        // Read as every money field reads: what it keeps is an amount unless beyond the bound.
        return isNaN(Format.typedAmount(kept[0])) ? (former || "") : kept[0]
    }

    objectName: "paymentPanel"
    // Never taller than the side it covers, so its top and its button stay on screen.
    height: Math.min(checkout.panelHeight, parent.height)
    y: checkout.showPaymentPanel ? parent.height - height : parent.height

    Behavior on y {
        NumberAnimation {
            id: slideAnimation
            duration: panel.slideDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }
    Behavior on height {
        NumberAnimation {
            id: heightAnimation
            duration: panel.slideDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    // The shadow cast upwards, while the panel is up.
    Rectangle {
        visible: panel.checkout.showPaymentPanel || panel.sliding
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.top
        anchors.bottomMargin: -20
        height: 32
        radius: 20
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.18) }
        }
    }

    // Rounded upper corners only.
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: ColorScheme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 20
            color: parent.color
        }
    }

    Item {
        id: handleStrip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 30

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 4
            radius: 2
            color: ColorScheme.outline
        }

        MouseArea {
            objectName: "panelHandle"
            anchors.fill: parent
            cursorShape: Qt.SizeVerCursor
            property real lastY: 0
            onPressed: mouse => lastY = mapToItem(null, mouse.x, mouse.y).y
            onPositionChanged: mouse => {
                const sceneY = mapToItem(null, mouse.x, mouse.y).y
                panel.dragPanel(sceneY - lastY)
                lastY = sceneY
            }
        }
    }

    ScrollView {
        id: scroller
        anchors.top: handleStrip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: processPayment.top
        anchors.bottomMargin: Units.spacingRegular
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            x: 16
            width: scroller.availableWidth - 32
            spacing: Units.spacingMedium

            PaymentTotalCard {
                Layout.fillWidth: true
                total: panel.checkout.subtotal
                discount: panel.checkout.discount
                onClicked: panel.togglePanelHeight()
            }

            Button {
                objectName: "changeCalculatorButton"
                focusPolicy: Qt.NoFocus
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                text: panel.checkout.showChangeCalculator ? qsTr("Hide Change Calculation")
                                                          : qsTr("Calculate Change")
                icon.source: Icons.url("calculate")
                onClicked: panel.toggleChangeCalculator()
            }

            ChangeCalculator {
                Layout.fillWidth: true
                visible: panel.checkout.showChangeCalculator
                checkout: panel.checkout
                filter: panel.receivedAmountText
                onReceivedChanged: text => panel.computeChange(text)
            }

            Button {
                objectName: "paymentMethodsButton"
                focusPolicy: Qt.NoFocus
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                text: panel.checkout.showPaymentMethods ? qsTr("Hide Payment Methods")
                                                        : qsTr("Choose Payment Method")
                icon.source: Icons.url("credit_card")
                onClicked: panel.togglePaymentMethods()
            }

            PaymentMethods {
                Layout.fillWidth: true
                visible: panel.checkout.showPaymentMethods
                checkout: panel.checkout
                onMethodTapped: key => panel.selectPaymentMethod(key)
            }

            Item { Layout.preferredHeight: 4 }
        }
    }

    // Outside the scrolling sections: whatever is open, the sale is one press away.
    PrimaryButton {
        id: processPayment
        objectName: "processPaymentButton"
        focusPolicy: Qt.NoFocus
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Units.spacingLarge
        anchors.rightMargin: Units.spacingLarge
        anchors.bottomMargin: Units.spacingMedium
        height: 50
        enabled: !panel.checkout.paying && !panel.checkout.cartSold && !CheckoutProvider.recording
        text: qsTr("Process Payment")
        onClicked: panel.checkout.processPayment()
    }
}

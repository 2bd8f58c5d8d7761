import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The cart side of the checkout: the counting total, the cart as a list or as tiles,
// the order summary and the button that raises the payment panel over this side.
Item {
    id: side

    required property var checkout
    readonly property alias paymentPanel: panel
    readonly property alias totalBox: totalBox
    readonly property alias editQuantityDialog: editDialog
    readonly property alias removeDialog: removeDialog

    function startTotalCount() {
        totalBox.start()
    }

    clip: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: Units.spacingMedium

        CheckoutTotalBox {
            id: totalBox
            Layout.fillWidth: true
            amount: side.checkout.subtotal
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                text: qsTr("Items")
                font.bold: true
                font.pixelSize: Units.fontTitleSmall
                color: ColorScheme.onSurface
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "cartViewButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.url(side.checkout.cartGridView ? "view_list" : "grid_view")
                ToolTip.visible: hovered
                ToolTip.text: side.checkout.cartGridView ? qsTr("List View") : qsTr("Grid View")
                onClicked: side.checkout.cartGridView = !side.checkout.cartGridView
            }
        }

        // The cart takes one half of what remains, the summary the other.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1

            CartList {
                anchors.fill: parent
                visible: !side.checkout.cartGridView
                onEditRequested: line => editDialog.openFor(line)
                onRemoveRequested: (line, answer) => removeDialog.ask(line, answer)
            }
            CartTiles {
                anchors.fill: parent
                visible: side.checkout.cartGridView
                onEditRequested: line => editDialog.openFor(line)
                onRemoveRequested: (line, answer) => removeDialog.ask(line, answer)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ColorScheme.outlineVariant
        }

        ScrollView {
            id: summaryScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            contentWidth: availableWidth

            ColumnLayout {
                width: summaryScroll.availableWidth
                spacing: Units.spacingMedium

                OrderSummary {
                    Layout.fillWidth: true
                    subtotal: side.checkout.subtotal
                    discount: side.checkout.discount
                }

                Button {
                    objectName: "paymentOptionsButton"
                    focusPolicy: Qt.NoFocus
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    text: side.checkout.showPaymentPanel ? qsTr("Hide Payment Options")
                                                         : qsTr("Payment Options")
                    icon.source: Icons.url("payments")
                    onClicked: side.checkout.showPaymentPanel = !side.checkout.showPaymentPanel
                }
            }
        }
    }

    PaymentPanel {
        id: panel
        checkout: side.checkout
        width: side.width
    }

    EditQuantityDialog {
        id: editDialog
        checkout: side.checkout
    }

    ConfirmRemoveDialog {
        id: removeDialog
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Catalogue
import Kavorlent.Common
import Kavorlent.Sales

// The checkout, shown as a dialog over the whole window: the products with the search
// field on one side, the cart, its summary and the payment panel on the other. Its own
// state starts afresh at each opening; the cart lives on in CheckoutProvider. Its buttons
// take no keyboard focus, so a scanner always types into the search field.
Popup {
    id: screen

    // Set by callers that make a new checkout for each opening.
    property bool destroyOnClose: false

    // The screen's state, from the opening to the closing.
    property bool scanMode: true
    property var clients: []
    property var selectedClient: null
    property string editQuantityText: "1"
    readonly property real discount: 0.0
    readonly property real subtotal: CheckoutProvider.subtotal
    property real change: 0.0
    property string paymentMethodKey: ""
    property string amountPaidText: ""
    property string amountReceivedText: ""
    property bool showChangeCalculator: false
    property bool showPaymentMethods: false
    property bool cartGridView: false
    property bool showPaymentPanel: false
    property real panelHeight: 400
    // A payment is under way (its client dialog may be open): a second press waits.
    property bool paying: false
    // The cart was just sold: "Process Payment" waits for the next cart, so the second press
    // of a double-click neither sells again nor hides "Purchase created".
    property bool cartSold: false

    readonly property alias searchField: productSide.searchField
    readonly property alias searchModeMenu: productSide.modeMenu
    readonly property alias paymentPanel: cartSide.paymentPanel
    readonly property alias totalBox: cartSide.totalBox
    readonly property alias editQuantityDialog: cartSide.editQuantityDialog
    readonly property alias removeDialog: cartSide.removeDialog
    readonly property alias clientDialog: clientDialog
    readonly property alias notAvailableMessage: notAvailableMessage

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose

    onAboutToShow: {
        cartSold = false
        CheckoutProvider.loadPage(false)
        clients = CheckoutProvider.loadClients()
    }
    onOpened: {
        cartSide.startTotalCount()
        productSide.searchField.forceActiveFocus()
    }
    onClosed: if (destroyOnClose) destroy()

    function backToPurchases() {
        CheckoutProvider.clearCart()
        close()
    }

    function tapProduct(product) {
        if (!CheckoutProvider.isInCart(product.id) && product.quantity > 0)
            CheckoutProvider.addToCart(product.id)
        else if (product.quantity < 1)
            notAvailableMessage.show()
    }

    function processPayment() {
        if (paying || cartSold || CheckoutProvider.recording)
            return
        const ready = CheckoutProvider.checkPayment(paymentMethodKey, amountPaidText)
        if (ready !== CheckoutProvider.Ready) {
            showOutcome(ready)
            return
        }
        if (paymentMethodKey === "quick_add") {
            showOutcome(CheckoutProvider.quickSale())
            return
        }
        paying = true
        selectedClient = null
        clientDialog.credit = paymentMethodKey === "add_to_credit"
        clientDialog.open()
    }

    function saleWithClient(client) {
        selectedClient = client
        const outcome = clientDialog.credit
                ? CheckoutProvider.creditSale(amountPaidText, client.id)
                : CheckoutProvider.associateClientSale(client.id)
        paying = false
        showOutcome(outcome, clientDialog.credit)
    }

    // Ready for the next customer: the typed amounts belonged to the sale just made, and
    // the scanner must type into the search field, not into an amount.
    function afterSale() {
        amountPaidText = ""
        amountReceivedText = ""
        change = 0
        productSide.searchField.forceActiveFocus()
    }

    function showOutcome(outcome, credit) {
        switch (outcome) {
        case CheckoutProvider.Recorded:
            cartSold = true
            afterSale()
            // A credit sale shows no message; the emptied cart tells it.
            if (!credit)
                ShortMessage.show(qsTr("Purchase created"))
            break
        case CheckoutProvider.EmptyCart:
            ShortMessage.show(qsTr("Please add items to the list"))
            break
        case CheckoutProvider.NoPaymentMethod:
            ShortMessage.show(qsTr("Please select a payment method"))
            break
        case CheckoutProvider.AmountPaidMissing:
            ShortMessage.show(qsTr("Please enter amount paid"))
            break
        case CheckoutProvider.AmountPaidUnreadable:
            ShortMessage.show(Format.amountFault(amountPaidText))
            break
        case CheckoutProvider.AmountPaidNegative:
            ShortMessage.show(qsTr("The amount paid cannot be negative"))
            break
        case CheckoutProvider.AmountPaidBeyondCents:
            ShortMessage.show(qsTr("Please enter an amount with at most two decimals"))
            break
        case CheckoutProvider.AmountPaidAboveTotal:
            ShortMessage.show(qsTr("Amount paid should be less than or equal to the total amount"))
            break
        case CheckoutProvider.NoClientChosen:
            ShortMessage.show(qsTr("Please select a client"))
            break
        case CheckoutProvider.NoCreditAccount:
            ShortMessage.show(qsTr("This client has no credit account"))
            break
        case CheckoutProvider.Failed:
            ShortMessage.show(qsTr("The sale could not be recorded: ") + CheckoutProvider.lastError)
            break
        case CheckoutProvider.TotalBeyondBounds:
            ShortMessage.show(qsTr("The total of this sale is beyond what a sale can hold"))
            break
        default:
            break
        }
    }

    background: Rectangle {
        color: ColorScheme.surface
    }

    contentItem: RowLayout {
        spacing: 0

        CheckoutProductSide {
            id: productSide
            Layout.fillHeight: true
            Layout.preferredWidth: (screen.width - 1) * 2 / 3
            checkout: screen
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: ColorScheme.outlineVariant
        }

        CheckoutCartSide {
            id: cartSide
            Layout.fillHeight: true
            Layout.fillWidth: true
            checkout: screen
        }
    }

    SelectClientDialog {
        id: clientDialog
        clients: screen.clients
        clientsError: CheckoutProvider.clientsError
        onChosen: client => screen.saleWithClient(client)
        onDismissed: screen.paying = false
    }

    // The products page shows the new stock at once.
    Connections {
        target: CheckoutProvider
        function onSaleRecorded() {
            ProductProvider.reload()
        }
        function onCartChanged() {
            screen.cartSold = false
        }
    }

    FloatingMessage {
        id: notAvailableMessage
        // Shown as written, untranslated.
        text: "Product Not AVAILABLE"
        actionText: "Close"
    }
}

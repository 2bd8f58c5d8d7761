import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The product side of the checkout: "Back", the title, the search field that takes
// barcodes or searches text, the product table and "Load more Data". Scrolls as a whole.
Item {
    id: side

    required property var checkout
    readonly property alias searchField: search
    readonly property alias modeMenu: modeMenu
    // The search results while text is searched, else the loaded page.
    readonly property bool showsResults: search.text !== "" && !checkout.scanMode
    readonly property var shownProducts: showsResults ? CheckoutProvider.searchResults
                                                      : CheckoutProvider.products

    function inCart(productId) {
        const cart = CheckoutProvider.cart
        for (let i = 0; i < cart.length; ++i) {
            if (cart[i].productId === productId)
                return true
        }
        return false
    }

    function submitSearch(text) {
        if (checkout.scanMode) {
            CheckoutProvider.scanBarcode(text)
            search.clear()
            search.forceActiveFocus()
        } else {
            CheckoutProvider.search(text)
        }
    }

    // A scanned product that cannot be read is told, never taken for an unknown code.
    Connections {
        target: CheckoutProvider
        function onProductUnreadable(reason) {
            ShortMessage.show(qsTr("The product could not be read: ") + "\u2068" + reason + "\u2069")
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            x: 16
            width: scroller.availableWidth - 32
            spacing: Units.spacingMedium

            Item { Layout.preferredHeight: 4 }

            RowLayout {
                spacing: Units.spacingMedium
                Button {
                    objectName: "backButton"
                    focusPolicy: Qt.NoFocus
                    text: qsTr("Back")
                    flat: true
                    // "Back" points to the start side: right when the window is mirrored.
                    icon.source: Icons.url(LayoutMirroring.enabled ? "arrow_forward" : "arrow_back")
                    onClicked: side.checkout.backToPurchases()
                }
                Label {
                    textFormat: Text.PlainText
                    text: qsTr("Checkout")
                    font.bold: true
                    font.pixelSize: Units.fontTitleLarge
                    color: ColorScheme.onSurface
                }
            }

            SearchField {
                id: search
                objectName: "checkoutSearchField"
                Layout.preferredWidth: Math.max(160, side.checkout.width * 0.2)
                Layout.preferredHeight: 35
                leftPadding: 40
                rightPadding: 40
                onSubmitted: text => side.submitSearch(text)

                ToolButton {
                    id: modeButton
                    objectName: "searchModeButton"
                    x: search.LayoutMirroring.enabled ? 2 : search.width - width - 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    padding: Units.spacingSmall
                    focusPolicy: Qt.NoFocus
                    icon.source: Icons.url("more_vert")
                    icon.width: 18
                    icon.height: 18
                    onClicked: modeMenu.open()

                    ButtonMenu {
                        id: modeMenu
                        MenuItem {
                            objectName: "textModeItem"
                            text: qsTr("Search with text")
                            onTriggered: side.checkout.scanMode = false
                        }
                        MenuItem {
                            objectName: "scanModeItem"
                            text: qsTr("Scan with code bar")
                            onTriggered: side.checkout.scanMode = true
                        }
                        onClosed: search.forceActiveFocus()
                    }
                }
            }

            CheckoutProductTable {
                Layout.fillWidth: true
                products: side.shownProducts
                errorText: side.showsResults ? CheckoutProvider.searchError : CheckoutProvider.listError
                unreadableCount: side.showsResults ? CheckoutProvider.searchUnreadable
                                                   : CheckoutProvider.listUnreadable
                inCart: side.inCart
                onProductTapped: product => side.checkout.tapProduct(product)
            }

            Button {
                objectName: "loadMoreButton"
                focusPolicy: Qt.NoFocus
                Layout.alignment: Qt.AlignHCenter
                // Search results come ten at a time too.
                visible: side.showsResults ? CheckoutProvider.hasMoreResults
                                           : CheckoutProvider.allProducts.length > 0
                                             && !CheckoutProvider.isLoading
                text: qsTr("Load more Data")
                icon.source: Icons.url("refresh")
                onClicked: side.showsResults ? CheckoutProvider.loadMoreResults()
                                             : CheckoutProvider.loadPage(true)
            }

            Item { Layout.preferredHeight: 16 }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Purchases" destination: the sales, ten a page, their search by client name or
// account number, the details and deletion of a sale, and the checkout. Each opening
// loads the first page again. What the table shows is decided when the list notifies:
// the search results while the search field held text then, else the list.
ListPage {
    id: page

    property string builtSearchText
    property bool builtLoading
    readonly property var shownList: builtSearchText !== "" ? PurchaseProvider.searchResults
                                                            : PurchaseProvider.purchases
    // The open checkout; none once it has closed.
    property CheckoutScreen checkout: null

    function rebuild() {
        builtSearchText = searchText
        builtLoading = PurchaseProvider.isLoading
    }

    function openCheckout() {
        checkout = checkoutComponent.createObject(page)
        checkout.open()
        return checkout
    }

    function openDetails(record) {
        if (!record)
            return null
        const details = detailsComponent.createObject(page, { purchase: record })
        details.open()
        return details
    }

    function messageText(outcome) {
        switch (outcome) {
        case PurchaseProvider.Deleted: return qsTr("Purchase Deleted Successfully")
        case PurchaseProvider.HasCredit: return qsTr("Cannot delete purchase associated with a credit")
        case PurchaseProvider.AlreadyDeleted: return qsTr("Purchase already deleted")
        }
        return qsTr("The purchase could not be deleted: ") + PurchaseProvider.lastError
    }

    function deletePurchase(record) {
        const outcome = PurchaseProvider.deletePurchase(record)
        ShortMessage.show(messageText(outcome))
        if (outcome !== PurchaseProvider.DeleteFailed)
            rebuild()
    }

    title: qsTr("Purchase")
    mainButtonText: qsTr("Checkout")
    mainButtonIcon: "purchases"
    headers: ["", qsTr("Profile"), qsTr("Status"), qsTr("Total Price"), qsTr("Updated At"), ""]
    lastHeaderIcon: "more_vert"
    firstColumnWidth: 48
    lastColumnWidth: 40
    model: shownList
    loading: builtLoading
    errorText: builtSearchText !== "" ? PurchaseProvider.searchError : PurchaseProvider.listError
    unreadableCount: builtSearchText !== "" ? PurchaseProvider.searchUnreadable : PurchaseProvider.listUnreadable
    showLoadMore: true

    onSearchSubmitted: text => PurchaseProvider.search(text)
    onMainButtonClicked: openCheckout()
    onLoadMore: PurchaseProvider.loadPage(true)
    Component.onCompleted: {
        PurchaseProvider.loadPage()
        rebuild()
    }

    Connections {
        target: PurchaseProvider
        function onChanged() { page.rebuild() }
    }

    delegate: PurchaseRow {
        id: purchaseRow
        onClicked: page.openDetails(page.shownList.recordAt(purchaseRow.index))
        onDeleteRequested: page.deletePurchase(page.shownList.recordAt(purchaseRow.index))
    }

    Component {
        id: checkoutComponent
        CheckoutScreen { destroyOnClose: true }
    }
    Component {
        id: detailsComponent
        PurchaseDetailsDialog { onClosed: destroy() }
    }
}

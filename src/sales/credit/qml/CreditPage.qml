import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Credit" destination: the clients' credit accounts, ten a page, searched at every
// change of the search text, the details of an account and the payments taken on it.
ListPage {
    id: page

    // The amount typed in the payment dialogs; kept while the page stays open.
    property string amountText
    // Read when the holder notifies: a load sets it quietly when it starts.
    property bool builtLoading

    readonly property var shownList: searchText !== "" ? CreditProvider.searchResults
                                                       : CreditProvider.credits

    function openDetails(record) {
        if (!record)
            return null
        const details = detailsComponent.createObject(page, { account: record })
        details.open()
        return details
    }

    title: qsTr("Credit")
    headers: ["", qsTr("Profile"), qsTr("Status"), qsTr("Total Credit"), qsTr("Updated At"), ""]
    lastHeaderIcon: "more_vert"
    firstColumnWidth: 48
    lastColumnWidth: 40
    model: shownList
    loading: builtLoading
    errorText: searchText !== "" ? CreditProvider.searchError : CreditProvider.listError
    unreadableCount: searchText !== "" ? CreditProvider.searchUnreadable : CreditProvider.listUnreadable
    showLoadMore: !builtLoading && searchText === ""

    onSearchEdited: text => CreditProvider.search(text)
    onSearchSubmitted: text => CreditProvider.search(text)
    onLoadMore: CreditProvider.loadPage(true)
    Component.onCompleted: {
        CreditProvider.loadPage()
        builtLoading = CreditProvider.isLoading
    }

    Connections {
        target: CreditProvider
        function onChanged() { page.builtLoading = CreditProvider.isLoading }
    }

    delegate: CreditRow {
        id: creditRow
        onClicked: page.openDetails(page.shownList.recordAt(creditRow.index))
    }

    Component {
        id: detailsComponent
        CreditDetailsDialog {
            amountText: page.amountText
            onAmountTextEdited: text => page.amountText = text
            onClosed: destroy()
        }
    }
}

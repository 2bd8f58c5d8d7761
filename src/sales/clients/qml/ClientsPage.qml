import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Sales

// The "Clients" destination: the client list with each client's account, its search, the
// details of a client and the form that adds and changes clients. Each opening loads the
// first page again. What the table shows is decided when the list notifies: the search
// results while the search field held text then, else the list.
ListPage {
    id: page

    property string builtSearchText
    property bool builtLoading
    readonly property var shownList: builtSearchText !== "" ? ClientProvider.searchResults
                                                            : ClientProvider.clients

    function rebuild() {
        builtSearchText = searchText
        builtLoading = ClientProvider.isLoading
    }

    function openForm(record) {
        const dialog = formComponent.createObject(page, { client: record })
        dialog.open()
        return dialog
    }

    function openDetails(record) {
        const details = detailsComponent.createObject(page, { client: record })
        details.open()
        return details
    }

    title: qsTr("Clients")
    mainButtonText: qsTr("Add Client")
    mainButtonIcon: "person"
    headers: ["", qsTr("Profile"), qsTr("Total Credit"), qsTr("Status"), qsTr("Updated At"), ""]
    lastHeaderIcon: "more_vert"
    firstColumnWidth: 56
    lastColumnWidth: 40
    model: shownList
    loading: builtLoading
    errorText: builtSearchText !== "" ? ClientProvider.searchError : ClientProvider.listError
    unreadableCount: builtSearchText !== "" ? ClientProvider.searchUnreadable : ClientProvider.listUnreadable
    showLoadMore: !builtLoading && builtSearchText === ""

    onSearchSubmitted: text => ClientProvider.search(text)
    onMainButtonClicked: openForm(null)
    onLoadMore: ClientProvider.loadPage(true)
    Component.onCompleted: {
        ClientProvider.loadPage()
        rebuild()
    }

    Connections {
        target: ClientProvider
        function onChanged() { page.rebuild() }
    }

    delegate: ClientRow {
        id: clientRow
        onClicked: page.openDetails(page.shownList.recordAt(clientRow.index))
        onEditRequested: page.openForm(page.shownList.recordAt(clientRow.index))
    }

    Component {
        id: formComponent
        ClientFormDialog { onFinished: destroy() }
    }
    Component {
        id: detailsComponent
        ClientDetailsDialog { onClosed: destroy() }
    }
}

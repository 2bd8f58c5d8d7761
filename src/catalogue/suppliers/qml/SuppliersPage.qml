import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Supplier" destination: the supplier list, its search, the details of a supplier and
// the dialogs that add and change suppliers. Each opening loads the first page again. What
// the table shows is decided when the list notifies: the search results while the search
// field held text then, else the list.
ListPage {
    id: page

    property string builtSearchText
    property bool builtLoading
    readonly property var shownList: builtSearchText !== "" ? SupplierProvider.searchResults
                                                            : SupplierProvider.suppliers

    function rebuild() {
        builtSearchText = searchText
        builtLoading = SupplierProvider.isLoading
    }

    function openAddDialog() {
        const dialog = addComponent.createObject(page)
        dialog.open()
        return dialog
    }

    function openEditDialog(record) {
        const dialog = editComponent.createObject(page, { supplier: record })
        dialog.open()
        return dialog
    }

    function openDetails(record) {
        const details = detailsComponent.createObject(page, { supplier: record })
        details.open()
        return details
    }

    title: qsTr("Suppliers")
    mainButtonText: qsTr("Add Supplier")
    headers: ["", qsTr("Name"), qsTr("Phone"), qsTr("Products"), qsTr("Last Update"), ""]
    lastHeaderIcon: "more_vert"
    firstColumnWidth: 44
    lastColumnWidth: 40
    model: shownList
    loading: builtLoading
    errorText: builtSearchText !== "" ? SupplierProvider.searchError : SupplierProvider.listError
    unreadableCount: builtSearchText !== "" ? SupplierProvider.searchUnreadable : SupplierProvider.listUnreadable
    showLoadMore: !builtLoading && builtSearchText === ""

    onSearchSubmitted: text => SupplierProvider.search(text)
    onMainButtonClicked: openAddDialog()
    onLoadMore: SupplierProvider.loadPage(true)
    Component.onCompleted: {
        SupplierProvider.loadPage()
        rebuild()
    }

    Connections {
        target: SupplierProvider
        function onChanged() { page.rebuild() }
    }

    delegate: SupplierRow {
        id: supplierRow
        onClicked: page.openDetails(page.shownList.recordAt(supplierRow.index))
        onEditRequested: page.openEditDialog(page.shownList.recordAt(supplierRow.index))
    }

    Component {
        id: addComponent
        AddSupplierDialog { onFinished: destroy() }
    }
    Component {
        id: editComponent
        EditSupplierDialog { onFinished: destroy() }
    }
    Component {
        id: detailsComponent
        SupplierDetailsDialog { onClosed: destroy() }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Supplier Invoice" destination: the invoice list, its search by identifier or supplier,
// the details of an invoice and the dialog that creates one. Each opening loads the first page
// again. What the table shows is decided when the list notifies: the search results while the
// search field held text then, else the list.
ListPage {
    id: page

    property string builtSearchText
    property bool builtLoading
    readonly property var shownList: builtSearchText !== "" ? SupplierInvoiceProvider.searchResults
                                                            : SupplierInvoiceProvider.invoices

    function rebuild() {
        builtSearchText = searchText
        builtLoading = SupplierInvoiceProvider.isLoading
    }

    function openCreateDialog() {
        const dialog = createComponent.createObject(page)
        dialog.open()
        return dialog
    }

    function openDetails(record) {
        const details = detailsComponent.createObject(page, { invoice: record })
        details.open()
        return details
    }

    function showInvoicePreview(record) {
        const preview = previewComponent.createObject(page, { invoice: record })
        preview.open()
        return preview
    }

    title: qsTr("Invoices")
    mainButtonText: qsTr("Create Invoice")
    headers: ["", qsTr("Name"), qsTr("Price"), qsTr("Products"), qsTr("Last Update"), ""]
    lastHeaderIcon: "more_vert"
    firstColumnWidth: 60 // the rows' badge is 60 across
    lastColumnWidth: 40
    model: shownList
    loading: builtLoading
    errorText: builtSearchText !== "" ? SupplierInvoiceProvider.searchError : SupplierInvoiceProvider.listError
    unreadableCount: builtSearchText !== "" ? SupplierInvoiceProvider.searchUnreadable : SupplierInvoiceProvider.listUnreadable
    showLoadMore: !builtLoading && builtSearchText === ""

    onSearchSubmitted: text => SupplierInvoiceProvider.search(text)
    onMainButtonClicked: openCreateDialog()
    onLoadMore: SupplierInvoiceProvider.loadPage(true)
    Component.onCompleted: {
        SupplierInvoiceProvider.loadPage()
        rebuild()
    }

    Connections {
        target: SupplierInvoiceProvider
        function onChanged() { page.rebuild() }
    }

    delegate: InvoiceRow {
        id: invoiceRow
        onClicked: page.openDetails(page.shownList.recordAt(invoiceRow.index))
    }

    Component {
        id: createComponent
        CreateSupplierInvoiceDialog { onFinished: destroy() }
    }
    Component {
        id: previewComponent
        InvoicePreviewDialog { onClosed: destroy() }
    }
    Component {
        id: detailsComponent
        InvoiceDetailsDialog {
            onClosed: destroy()
            onPreviewRequested: invoice => page.showInvoicePreview(invoice)
            onAmountRaised: page.rebuild()
        }
    }
}

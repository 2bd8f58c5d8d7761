import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Products" tab: the title and "Add Product", the search field, the product table and
// "Load more Data". What the table shows is decided when the product list notifies (or the
// tab is rebuilt): the search results while the search field held text then, else the list.
ColumnLayout {
    id: tab

    property string builtSearchText
    property bool builtLoading
    readonly property var shownList: builtSearchText !== "" ? ProductProvider.searchResults
                                                            : ProductProvider.products
    readonly property alias searchField: search
    readonly property alias table: table

    // Takes what the table depends on from the state at this moment.
    function rebuild() {
        builtSearchText = search.text
        builtLoading = ProductProvider.isLoading
    }

    function openCreateForm() {
        const form = formComponent.createObject(tab, { product: null })
        form.open()
        return form
    }

    function openEditForm(record) {
        const form = formComponent.createObject(tab, { product: record })
        form.finished.connect(result => { if (result === true) tab.rebuild() })
        form.open()
        return form
    }

    function openDetails(record) {
        const details = detailsComponent.createObject(tab, { product: record })
        details.open()
        return details
    }

    function openBarcodeLabel(record) {
        const label = barcodeComponent.createObject(tab, { product: record })
        label.open()
        return label
    }

    spacing: Units.spacingMedium

    Connections {
        target: ProductProvider
        function onChanged() { tab.rebuild() }
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Products")
            font.pixelSize: Units.fontTitleLarge
            font.weight: Font.DemiBold
            color: ColorScheme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
        Button {
            objectName: "addProductButton"
            text: qsTr("Add Product")
            icon.source: Icons.url("add")
            onClicked: tab.openCreateForm()
        }
    }

    SearchField {
        id: search
        objectName: "productSearch"
        Layout.preferredWidth: 400
        Layout.preferredHeight: 35
        onSubmitted: text => ProductProvider.search(text)
    }

    ListTable {
        id: table
        objectName: "productTable"
        Layout.fillWidth: true
        firstColumnWidth: 48
        lastColumnWidth: 40
        headers: ["", qsTr("Product"), qsTr("price"), qsTr("Supplier"), qsTr("Updated At"), ""]
        lastHeaderIcon: "more_vert"
        model: tab.shownList
        loading: tab.builtLoading
        errorText: tab.builtSearchText !== "" ? ProductProvider.searchError : ProductProvider.listError
        unreadableCount: tab.builtSearchText !== "" ? ProductProvider.searchUnreadable
                                                    : ProductProvider.listUnreadable
        showLoadMore: !tab.builtLoading && tab.builtSearchText === ""
        onLoadMore: ProductProvider.loadNextPage()

        delegate: ProductRow {
            id: productRow
            onClicked: tab.openDetails(tab.shownList.recordAt(productRow.index))
            onEditRequested: tab.openEditForm(tab.shownList.recordAt(productRow.index))
        }
    }

    Component {
        id: formComponent
        ProductFormDialog {
            onFinished: destroy()
        }
    }

    Component {
        id: detailsComponent
        ProductDetailsDialog {
            onClosed: destroy()
            onBarcodeRequested: product => tab.openBarcodeLabel(product)
        }
    }

    Component {
        id: barcodeComponent
        BarcodeLabelDialog {
            onClosed: destroy()
        }
    }
}

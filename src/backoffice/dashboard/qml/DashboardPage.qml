import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.Backoffice

// The dashboard behind the PIN gate: the stat grid, the sales, inventory, top-selling and
// total-sales cards in two columns, and the category analysis.
Item {
    id: page

    // A range key ("day", "week", "month", "year"), or "" for all time.
    property string topSellingRange: ""
    // The narrowest page that shows the section cards in two columns.
    readonly property real twoColumnWidth: 1000
    readonly property alias statGrid: statGrid
    readonly property alias topSelling: topSelling
    readonly property alias categories: categories
    readonly property alias inventoryDialog: inventoryDialog
    readonly property alias productDetails: productDetails
    readonly property alias gate: gate
    readonly property alias salesChart: salesChart
    readonly property alias totalSalesChart: totalSalesChart
    readonly property alias inventoryOverview: inventoryOverview

    function selectTopSellingRange(value) {
        topSellingRange = value === 1 ? "day" : value === 2 ? "week" : value === 3 ? "month" : "year"
    }

    function showProductDetails(row) {
        productDetails.product = row
        productDetails.open()
    }

    // The product form for the product of an inventory row; null when the product is gone.
    function editProduct(row) {
        const record = ProductProvider.recordOf(row.id)
        if (!record) {
            ShortMessage.show(qsTr("Product Not AVAILABLE"))
            return null
        }
        const form = productFormComponent.createObject(page, { product: record })
        form.open()
        return form
    }

    // After a product is saved: the figures, charts and lists that show products read again.
    function reloadAfterProductSave() {
        DashboardProvider.loadDashboard()
        salesChart.chartData.reload()
        totalSalesChart.chartData.reload()
        inventoryOverview.figures.reload()
        topSelling.list.reload()
        if (inventoryDialog.opened)
            inventoryDialog.list.reload()
    }

    Component.onCompleted: {
        DashboardProvider.loadDashboard()
        categories.reload()
    }

    CategoryList {
        id: categories
    }

    ProtectedContentGate {
        id: gate
        anchors.fill: parent

        CardContainer {
            anchors.fill: parent
            spacing: Units.spacingLarge

            DashboardStatGrid {
                id: statGrid
                objectName: "statGrid"
                Layout.fillWidth: true
            }

            // Two columns; one above the other when the page is too narrow for two (the
            // bottom bar's windows), so that the charts and the top-selling table keep
            // readable widths.
            GridLayout {
                objectName: "sectionColumns"
                Layout.fillWidth: true
                columns: page.width < page.twoColumnWidth ? 1 : 2
                columnSpacing: 10
                rowSpacing: 10

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    SectionCard {
                        objectName: "salesCard"
                        Layout.fillWidth: true
                        title: qsTr("Sales")
                        icon: "purchases"
                        SalesByDayChart {
                            id: salesChart
                            objectName: "salesChart"
                            width: parent.width
                        }
                    }
                    SectionCard {
                        objectName: "inventoryCard"
                        Layout.fillWidth: true
                        title: qsTr("Inventory Data")
                        icon: "inventory"
                        onTapped: inventoryDialog.open()
                        InventoryOverview {
                            id: inventoryOverview
                            objectName: "inventoryOverview"
                            width: parent.width
                            height: (page.Window.window ? page.Window.window.height : 600) * 0.42
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 10

                    SectionCard {
                        objectName: "topSellingSection"
                        Layout.fillWidth: true
                        title: qsTr("Top Selling Products")
                        icon: "storefront"
                        menuItems: [
                            { text: qsTr("today"), value: 1 },
                            { text: qsTr("This week"), value: 2 },
                            { text: qsTr("This month"), value: 3 },
                            { text: qsTr("This year"), value: 4 }
                        ]
                        onMenuSelected: value => page.selectTopSellingRange(value)
                        TopSellingProductsCard {
                            id: topSelling
                            objectName: "topSellingCard"
                            width: parent.width
                            range: page.topSellingRange
                            categories: categories.rows
                            onProductChosen: row => page.showProductDetails(row)
                        }
                    }
                    SectionCard {
                        objectName: "totalSalesCard"
                        Layout.fillWidth: true
                        title: qsTr("Total Sales")
                        icon: "credit"
                        TotalSalesChart {
                            id: totalSalesChart
                            objectName: "totalSalesChart"
                            width: parent.width
                        }
                    }
                }
            }

            CategoryAnalysisCard {
                objectName: "categoryAnalysis"
                Layout.fillWidth: true
                categories: categories
            }
        }
    }

    InventoryDataDialog {
        id: inventoryDialog
        objectName: "inventoryDataDialog"
        onProductChosen: row => page.showProductDetails(row)
        onEditRequested: row => page.editProduct(row)
    }

    Component {
        id: productFormComponent
        ProductFormDialog {
            onFinished: result => {
                if (result === true)
                    page.reloadAfterProductSave()
                destroy()
            }
        }
    }

    DashboardProductDetails {
        id: productDetails
        objectName: "dashboardProductDetails"
    }
}

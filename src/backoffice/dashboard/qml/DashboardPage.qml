import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The dashboard behind the PIN gate: the stat grid, the sales, inventory, top-selling and
// total-sales cards in two columns, and the category analysis.
Item {
    id: page

    // A range key ("day", "week", "month", "year"), or "" for all time.
    property string topSellingRange: ""
    readonly property alias statGrid: statGrid
    readonly property alias topSelling: topSelling
    readonly property alias categories: categories
    readonly property alias inventoryDialog: inventoryDialog
    readonly property alias productDetails: productDetails
    readonly property alias gate: gate

    function selectTopSellingRange(value) {
        topSellingRange = value === 1 ? "day" : value === 2 ? "week" : value === 3 ? "month" : "year"
    }

    function showProductDetails(row) {
        productDetails.product = row
        productDetails.open()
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
            spacing: 16

            DashboardStatGrid {
                id: statGrid
                objectName: "statGrid"
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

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
    }

    DashboardProductDetails {
        id: productDetails
        objectName: "dashboardProductDetails"
    }
}

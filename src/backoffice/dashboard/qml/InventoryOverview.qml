import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Kavorlent.Common
import Kavorlent.Backoffice

// Three stock figures over a column chart of the ten most recently updated products.
Item {
    id: root

    readonly property alias figures: figures
    readonly property alias stockAxis: axisX
    readonly property alias stockColumns: columns
    // Products were read, or passed over as damaged: the figures and the count of those they
    // leave out are shown.
    readonly property bool hasFigures: figures.productCount > 0 || figures.unreadableCount > 0

    Component.onCompleted: figures.reload()

    InventoryFigures {
        id: figures
        onChanged: root.fillColumns()
    }
    Connections {
        target: ColorScheme
        function onColorsChanged() { root.colourColumns() }
    }

    function colourColumns() {
        for (let i = 0; i < columns.count; ++i) {
            columns.at(i).color = ColorScheme.primary
            columns.at(i).borderColor = ColorScheme.primary
            columns.at(i).labelColor = ColorScheme.onSurface
        }
    }

    function fillColumns() {
        if (figures.loading)
            return
        // Keyed by product: two products of one name keep a column each, both labelled by it.
        const keys = figures.rows.map(row => Format.chartLabel(row.key))
        const quantities = figures.rows.map(row => row.quantity)
        columns.clear()
        axisX.categories = keys
        axisY.max = Math.max(1, Math.max(...quantities, 0) * 1.2)
        axisY.min = Math.min(0, Math.min(...quantities, 0))
        columns.append(qsTr("Quantity"), quantities)
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: figures.loading
        running: visible
    }
    Label {
        textFormat: Text.PlainText
        objectName: "noInventory"
        anchors.centerIn: parent
        visible: !figures.loading && (figures.errorText !== "" || !root.hasFigures)
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        // A failed read says why; only a shop without products has no data.
        text: figures.errorText !== "" ? qsTr("Error: ") + figures.errorText
                                       : qsTr("No inventory data available")
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !figures.loading && figures.errorText === "" && root.hasFigures
        spacing: Units.spacingRegular

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular
            InventoryTile {
                objectName: "totalProductsTile"
                Layout.fillWidth: true
                label: qsTr("Total Products")
                valueText: String(figures.productCount)
                iconName: "inventory"
            }
            InventoryTile {
                objectName: "totalValueTile"
                Layout.fillWidth: true
                label: qsTr("Total Value")
                valueText: DashboardTexts.compactNumber(figures.totalValue, RelativeTime.language) + " DA"
                iconName: "credit"
            }
            InventoryTile {
                objectName: "lowStockTile"
                Layout.fillWidth: true
                label: qsTr("Low Stock")
                valueText: String(figures.lowStockCount)
                iconName: "inventory"
                tint: "#F44336"
            }
        }
        // Right under the figures: they leave these damaged products out.
        UnreadableRecordsLabel {
            objectName: "inventoryUnreadable"
            Layout.fillWidth: true
            count: figures.unreadableCount
        }

        ChartView {
            id: chart
            objectName: "stockChart"
            Layout.fillWidth: true
            Layout.fillHeight: true
            legend.visible: false
            antialiasing: true
            backgroundColor: "transparent"
            animationOptions: ChartView.SeriesAnimations
            animationDuration: 1500
            margins { left: 4; right: 4; top: 4; bottom: 4 }

            BarCategoryAxis {
                id: axisX
                labelsAngle: -45
                labelsFont.pixelSize: Units.fontTiny
                labelsColor: ColorScheme.onSurfaceVariant
                gridVisible: false
            }
            ValueAxis {
                id: axisY
                labelFormat: "%.0f"
                labelsFont.pixelSize: Units.fontTiny
                labelsColor: ColorScheme.onSurfaceVariant
                gridLineColor: ColorScheme.alpha(ColorScheme.outline, 0.2)
            }
            BarSeries {
                id: columns
                axisX: axisX
                axisY: axisY
                barWidth: 0.7
                labelsVisible: true
                labelsPosition: AbstractBarSeries.LabelsOutsideEnd
                onBarsetsAdded: root.colourColumns()
                onHovered: (status, index, barset) => {
                    stockTip.visible = status
                    if (status) {
                        stockTip.text = "Stock: point.y".replace("point.y", barset.at(index))
                        const at = chart.mapToPosition(Qt.point(index, barset.at(index)), columns)
                        stockTip.x = Math.min(at.x, chart.width - stockTip.width)
                        stockTip.y = Math.max(at.y - stockTip.height - 4, 0)
                    }
                }
            }

            Label {
                id: stockTip
                textFormat: Text.PlainText
                objectName: "stockTooltip"
                visible: false
                padding: Units.spacingCompact
                color: ColorScheme.onInverseSurface
                background: Rectangle { radius: 4; color: ColorScheme.inverseSurface }
            }
        }
    }
}

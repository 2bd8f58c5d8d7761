import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Kavorlent.Common
import Kavorlent.Backoffice

// How the realised profit spreads over the categories: their number and total, a doughnut
// with its legend, and the category with the highest profit.
SectionCard {
    id: card

    // The page's CategoryList, read once per opening of the page.
    property CategoryList categories
    readonly property var rows: categories ? categories.rows : []

    function colorAt(index) {
        return categories.categoryColor(index, ColorScheme.primary, ColorScheme.secondary,
                                        ColorScheme.tertiary)
    }
    function compact(value) {
        return DashboardTexts.compactNumber(value, RelativeTime.language) + " DA"
    }

    title: qsTr("Category Analysis")
    icon: "dashboard"

    ColumnLayout {
        width: parent.width
        spacing: 0

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: card.categories && card.categories.loading
            running: visible
        }

        LoadErrorLabel {
            objectName: "categoryError"
            Layout.fillWidth: true
            reason: card.categories && !card.categories.loading ? card.categories.errorText : ""
        }

        ColumnLayout {
            objectName: "categoryEmptyState"
            Layout.alignment: Qt.AlignHCenter
            visible: card.categories && !card.categories.loading && card.categories.errorText === ""
                     && card.rows.length === 0
            spacing: Units.spacingSmall
            ThemedIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "dashboard"
                size: 48
                color: ColorScheme.onSurfaceVariant
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No Category Data Available")
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Add categories to see analysis")
                color: ColorScheme.onSurfaceVariant
            }
        }

        ColumnLayout {
            objectName: "categoryContent"
            Layout.fillWidth: true
            visible: card.categories && !card.categories.loading && card.rows.length > 0
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Units.spacingRegular
                CategoryStatTile {
                    objectName: "totalCategoriesTile"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Total Categories")
                    valueText: String(card.rows.length)
                    iconName: "inventory"
                }
                CategoryStatTile {
                    objectName: "totalProfitTile"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Total Profit")
                    valueText: card.categories ? card.compact(card.categories.totalProfit) : ""
                    iconName: "credit"
                    highlighted: true
                }
            }
            Item { implicitHeight: 24 }
            // A layout sets its own implicit height: the band's height is asked of the layout.
            RowLayout {
                objectName: "categoryBand"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                Layout.minimumHeight: 200
                spacing: 0
                ChartView {
                    id: chart
                    objectName: "categoryChart"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.fillHeight: true
                    legend.visible: false
                    antialiasing: true
                    backgroundColor: "transparent"
                    animationOptions: ChartView.SeriesAnimations
                    animationDuration: 1500
                    margins { left: 0; right: 0; top: 0; bottom: 0 }

                    PieSeries {
                        id: doughnut
                        size: 0.8
                        holeSize: 0.6
                        startAngle: 0
                        endAngle: 360
                    }
                }
                ListView {
                    objectName: "categoryLegend"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    clip: true
                    model: card.rows
                    delegate: RowLayout {
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        height: 12 + 8
                        spacing: Units.spacingRegular
                        Rectangle {
                            objectName: "legendMarker"
                            implicitWidth: 12
                            implicitHeight: 12
                            radius: 6
                            color: card.colorAt(index)
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: modelData.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
            Item { implicitHeight: 16 }
            Rectangle {
                objectName: "topCategoryTile"
                Layout.fillWidth: true
                radius: 12
                implicitHeight: topColumn.implicitHeight + 32
                color: ColorScheme.alpha(ColorScheme.primaryContainer, 0.2)
                ColumnLayout {
                    id: topColumn
                    anchors.fill: parent
                    anchors.margins: Units.spacingLarge
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        text: qsTr("Top Performing Category")
                        color: ColorScheme.onSurfaceVariant
                    }
                    Item { implicitHeight: 8 }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.spacingRegular
                        ThemedIcon { name: "storefront"; color: ColorScheme.primary }
                        Label {
                            textFormat: Text.PlainText
                            objectName: "topCategoryName"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            text: card.rows.length > 0 ? card.rows[0].name : ""
                            font.bold: true
                            color: ColorScheme.primary
                        }
                    }
                    Item { implicitHeight: 4 }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "topCategoryProfit"
                        Layout.fillWidth: true
                        // A number alone keeps to the left; set, it follows the layout's side.
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        text: card.rows.length > 0 ? card.compact(card.rows[0].profit) : ""
                    }
                }
            }
        }
    }

    // Negative profits draw as empty slices; the legend and totals keep the true values.
    function fillDoughnut() {
        doughnut.clear()
        for (let i = 0; i < rows.length; ++i) {
            const slice = doughnut.append(Format.chartLabel(rows[i].name), Math.max(0, rows[i].profit))
            slice.labelVisible = true
            slice.labelPosition = PieSlice.LabelOutside
            const font = slice.labelFont
            font.pixelSize = 12
            slice.labelFont = font
        }
        paintSlices()
    }
    // A slice's colours are set, not bound: they are set again at each change of the scheme
    // (a seed colour, a picture, the brightness), or the ring would keep the colours of
    // before while the legend takes the new ones, and its labels stay dark on a dark theme.
    function paintSlices() {
        for (let i = 0; i < doughnut.count; ++i) {
            const slice = doughnut.at(i)
            slice.color = colorAt(i)
            slice.borderColor = slice.color
            slice.labelColor = ColorScheme.onSurface
        }
    }
    onRowsChanged: fillDoughnut()
    Connections {
        target: ColorScheme
        function onColorsChanged() { card.paintSlices() }
    }
    Component.onCompleted: fillDoughnut()
}

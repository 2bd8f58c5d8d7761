import QtQuick
import QtQuick.Controls
import QtCharts
import Kavorlent.Common
import Kavorlent.Backoffice

// An area chart over a date axis for the dashboard: "MEd" day labels in the user's language,
// compact value labels, a tooltip on the line, zoom and pan along the dates, opening on the
// last seven days.
Item {
    id: root

    property DateChartData chartData
    readonly property alias chart: chart
    readonly property alias axisX: axisX
    readonly property alias zoomPan: zoomPan
    readonly property string language: RelativeTime.language
    readonly property var dayFormats: ({ en: "ddd, M/d", fr: "ddd d/M", ar: "ddd\u060c d/M" })

    // Rounded value ticks from 0 (or the lowest value) to the highest value.
    function refreshValueAxis() {
        for (let i = axisY.count - 1; i >= 0; --i)
            axisY.remove(axisY.categoriesLabels[i])
        const low = Math.min(0, chartData.minValue)
        const high = Math.max(chartData.maxValue, low + 1)
        const rough = (high - low) / 4
        const magnitude = Math.pow(10, Math.floor(Math.log10(rough)))
        const step = [1, 2, 2.5, 5, 10].map(f => f * magnitude).find(s => s >= rough)
        const first = Math.floor(low / step) * step
        axisY.min = first
        axisY.startValue = first
        let value = first
        while (value < high) {
            value += step
            const label = DashboardTexts.compactNumber(value, language)
            // Labels must differ; a repeated short form waits for the next tick.
            if (axisY.categoriesLabels.indexOf(label) < 0)
                axisY.append(label, value)
        }
        axisY.max = value
    }

    function refresh() {
        if (!chartData || chartData.loading)
            return
        chartData.fillSeries(line, Math.max(chart.plotArea.width, 100))
        zoomPan.fullMin = Math.min(chartData.firstDate.getTime(), chartData.openFrom.getTime())
        zoomPan.fullMax = Math.max(chartData.lastDate.getTime(), chartData.openTo.getTime())
        axisX.min = chartData.openFrom
        axisX.max = chartData.openTo
        refreshValueAxis()
    }

    Connections {
        target: root.chartData
        function onChanged() { root.refresh() }
    }
    onLanguageChanged: refresh()
    Connections {
        target: ColorScheme
        function onColorsChanged() { if (root.chartData) root.chartData.fadeArea(area, ColorScheme.primary) }
    }

    ChartView {
        id: chart
        anchors.fill: parent
        legend.visible: false
        antialiasing: true
        backgroundColor: "transparent"
        animationOptions: ChartView.SeriesAnimations
        animationDuration: 1500
        locale: Qt.locale(root.language)
        margins { left: 4; right: 4; top: 4; bottom: 4 }

        DateTimeAxis {
            id: axisX
            format: root.dayFormats[root.language] || root.dayFormats.en
            labelsFont.pixelSize: 10
            labelsColor: ColorScheme.onSurfaceVariant
            gridLineColor: Qt.rgba(ColorScheme.outline.r, ColorScheme.outline.g, ColorScheme.outline.b, 0.2)
            tickCount: 5
        }
        CategoryAxis {
            id: axisY
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            labelsFont.pixelSize: 10
            labelsColor: ColorScheme.onSurfaceVariant
            gridLineColor: Qt.rgba(ColorScheme.outline.r, ColorScheme.outline.g, ColorScheme.outline.b, 0.2)
        }
        AreaSeries {
            id: area
            axisX: axisX
            axisY: axisY
            borderColor: ColorScheme.primary
            borderWidth: 2
            // The primary colour fading from 70 % at the top to transparent.
            Component.onCompleted: if (root.chartData) root.chartData.fadeArea(area, ColorScheme.primary)
            upperSeries: LineSeries {
                id: line
                onHovered: (point, state) => {
                    tip.visible = state
                    if (state) {
                        const at = chart.mapToPosition(point, area)
                        tip.x = Math.min(at.x + 8, chart.width - tip.width)
                        tip.y = Math.max(at.y - tip.height - 8, 0)
                        tip.text = Qt.formatDate(new Date(point.x), "yyyy-MM-dd") + " : "
                                   + Format.plainNumber(point.y)
                    }
                }
            }
        }
        onPlotAreaChanged: if (root.chartData && !root.chartData.loading) root.chartData.fillSeries(line, Math.max(chart.plotArea.width, 100))
    }

    ChartZoomPan {
        id: zoomPan
        chart: chart
        axis: axisX
    }

    Label {
        id: tip
        textFormat: Text.PlainText
        objectName: "chartTooltip"
        visible: false
        padding: 6
        color: ColorScheme.onInverseSurface
        background: Rectangle { radius: 4; color: ColorScheme.inverseSurface }
    }
}

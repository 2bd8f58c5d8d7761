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
    readonly property alias area: area
    readonly property alias edge: edge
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

    // The widest of the labels drawn with `format` over a week from `from`: the axis cuts a
    // label wider than the room between two ticks, so the step is chosen from it.
    function widestLabel(from, format, locale) {
        let widest = 0
        const at = new Date(from)
        for (let i = 0; i < 7; ++i) {
            labelMetrics.text = at.toLocaleString(locale, format)
            widest = Math.max(widest, labelMetrics.advanceWidth)
            at.setDate(at.getDate() + 1)
        }
        return widest
    }

    // Date labels for the shown span: a day's label at the middle of that local day (where
    // the day chart draws its amount), or times of day when the span is short, down to
    // minutes when every record falls within the hour.
    function refreshDateLabels() {
        for (let i = axisX.count - 1; i >= 0; --i)
            axisX.remove(axisX.categoriesLabels[i])
        const from = axisX.min
        const to = axisX.max
        if (!(to > from))
            return
        const minute = 60000
        const hour = 60 * minute
        const day = 24 * hour
        const locale = Qt.locale(language)
        const format = dayFormats[language] || dayFormats.en
        const withDay = to - from > day / 2
        const timeFormat = withDay ? "ddd HH:mm" : "HH:mm"
        const gap = Units.spacingLarger
        const dayRoom = Math.max(1, Math.floor(chart.plotArea.width / (widestLabel(from, format, locale) + gap)))
        const timeRoom = Math.max(1, Math.floor(chart.plotArea.width / (widestLabel(from, timeFormat, locale) + gap)))
        const steps = [minute, 2 * minute, 5 * minute, 10 * minute, 15 * minute, 30 * minute,
                       hour, 2 * hour, 3 * hour, 6 * hour, 12 * hour,
                       day, 2 * day, 7 * day, 14 * day, 28 * day, 91 * day, 364 * day]
        const step = steps.find(s => (to - from) / s <= (s < day ? timeRoom : dayRoom))
                     || steps[steps.length - 1]
        axisX.startValue = from
        if (step < day) {
            const minutes = step / minute
            const at = new Date(from)
            at.setSeconds(0, 0)
            while (at.getTime() < from || (at.getHours() * 60 + at.getMinutes()) % minutes !== 0)
                at.setMinutes(at.getMinutes() + 1)
            for (; at.getTime() <= to; at.setMinutes(at.getMinutes() + minutes)) {
                const label = at.toLocaleString(locale, timeFormat)
                if (axisX.categoriesLabels.indexOf(label) < 0)
                    axisX.append(label, at.getTime())
            }
        } else {
            const days = Math.round(step / day)
            const at = new Date(from)
            at.setHours(12, 0, 0, 0)
            if (at.getTime() < from)
                at.setDate(at.getDate() + 1)
            for (; at.getTime() <= to; at.setDate(at.getDate() + days)) {
                const label = at.toLocaleDateString(locale, format)
                if (axisX.categoriesLabels.indexOf(label) < 0)
                    axisX.append(label, at.getTime())
            }
        }
    }

    function refresh() {
        if (!chartData || chartData.loading)
            return
        chartData.fillArea(area, Math.max(chart.plotArea.width, 100))
        chartData.fillSeries(edge, Math.max(chart.plotArea.width, 100))
        chartData.fadeArea(area, ColorScheme.primary)
        zoomPan.fullMin = Math.min(chartData.firstDate.getTime(), chartData.openFrom.getTime())
        zoomPan.fullMax = Math.max(chartData.lastDate.getTime(), chartData.openTo.getTime())
        axisX.min = chartData.openFrom.getTime()
        axisX.max = chartData.openTo.getTime()
        refreshValueAxis()
        refreshDateLabels()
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

        // Dates in milliseconds since the epoch, labelled by refreshDateLabels().
        CategoryAxis {
            id: axisX
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            labelsFont.pixelSize: Units.fontTiny
            labelsColor: ColorScheme.onSurfaceVariant
            gridLineColor: ColorScheme.alpha(ColorScheme.outline, 0.2)
            onMinChanged: Qt.callLater(root.refreshDateLabels)
            onMaxChanged: Qt.callLater(root.refreshDateLabels)
        }
        CategoryAxis {
            id: axisY
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            labelsFont.pixelSize: Units.fontTiny
            labelsColor: ColorScheme.onSurfaceVariant
            gridLineColor: ColorScheme.alpha(ColorScheme.outline, 0.2)
        }
        AreaSeries {
            id: area
            axisX: axisX
            axisY: axisY
            // The border would outline the whole area, its closing sides too: the line
            // over it is drawn by `edge` alone, so it ends where the amounts end.
            borderColor: "transparent"
            // The primary colour fading from 70 % along the line to transparent at zero.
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
            // Zero under each point of the line: the area lies between the line and zero,
            // below zero too, not down to the bottom of the plot.
            lowerSeries: LineSeries {}
        }
        LineSeries {
            id: edge
            axisX: axisX
            axisY: axisY
            color: ColorScheme.primary
            width: 2
        }
        onPlotAreaChanged: {
            if (root.chartData && !root.chartData.loading) {
                root.chartData.fillArea(area, Math.max(chart.plotArea.width, 100))
                root.chartData.fillSeries(edge, Math.max(chart.plotArea.width, 100))
            }
            Qt.callLater(root.refreshDateLabels)
        }
    }

    TextMetrics {
        id: labelMetrics
        font.pixelSize: Units.fontTiny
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
        padding: Units.spacingCompact
        color: ColorScheme.onInverseSurface
        background: Rectangle { radius: 4; color: ColorScheme.inverseSurface }
    }
}

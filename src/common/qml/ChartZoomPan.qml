import QtQuick

// Zoom and pan along the x axis of a ChartView, which Qt Charts leaves to its users: the
// mouse wheel and a pinch zoom around the pointer, dragging pans, and dragging with Shift
// (or the right button) draws a selection rectangle that the view zooms to. The visible
// span stays between `maximumZoom` of the full span and the full span itself.
Item {
    id: zoomPan

    // The ChartView and its x axis (a DateTimeAxis or ValueAxis).
    property Item chart
    property var axis
    // The full span, in milliseconds since the epoch (date axes) or axis values.
    property real fullMin: 0
    property real fullMax: 1
    property real maximumZoom: 0.01
    readonly property bool dateAxis: !!axis && axis.min instanceof Date
    readonly property alias selecting: selection.visible

    function axisMin() { return dateAxis ? axis.min.getTime() : axis.min }
    function axisMax() { return dateAxis ? axis.max.getTime() : axis.max }

    // Shows [from, to], kept inside the full span and no narrower than the zoom limit.
    function showRange(from, to) {
        const full = Math.max(fullMax - fullMin, 1)
        let span = Math.min(Math.max(to - from, full * maximumZoom), full)
        from = Math.min(Math.max(from, fullMin), fullMax - span)
        to = from + span
        if (dateAxis) {
            axis.min = new Date(from)
            axis.max = new Date(to)
        } else {
            axis.min = from
            axis.max = to
        }
    }

    function valueAtX(x) {
        const area = chart.plotArea
        const ratio = area.width > 0 ? (x - area.x) / area.width : 0
        return axisMin() + ratio * (axisMax() - axisMin())
    }

    function zoomAround(x, factor) {
        const centre = valueAtX(x)
        showRange(centre - (centre - axisMin()) * factor, centre + (axisMax() - centre) * factor)
    }

    function panBy(dx) {
        const area = chart.plotArea
        if (area.width <= 0)
            return
        const shift = -dx / area.width * (axisMax() - axisMin())
        showRange(axisMin() + shift, axisMax() + shift)
    }

    anchors.fill: chart

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => zoomPan.zoomAround(point.position.x, event.angleDelta.y > 0 ? 0.8 : 1.25)
    }

    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            zoomPan.zoomAround(centroid.position.x, lastScale / activeScale)
            lastScale = activeScale
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        property real lastX: 0
        property real startX: 0
        onPressed: mouse => {
            lastX = mouse.x
            startX = mouse.x
            if (mouse.button === Qt.RightButton || (mouse.modifiers & Qt.ShiftModifier)) {
                selection.x = mouse.x
                selection.width = 0
                selection.visible = true
            }
        }
        onPositionChanged: mouse => {
            if (selection.visible) {
                selection.x = Math.min(startX, mouse.x)
                selection.width = Math.abs(mouse.x - startX)
            } else {
                zoomPan.panBy(mouse.x - lastX)
            }
            lastX = mouse.x
        }
        onReleased: {
            if (selection.visible && selection.width > 4)
                zoomPan.showRange(zoomPan.valueAtX(selection.x),
                                  zoomPan.valueAtX(selection.x + selection.width))
            selection.visible = false
        }
    }

    Rectangle {
        id: selection
        visible: false
        y: zoomPan.chart ? zoomPan.chart.plotArea.y : 0
        height: zoomPan.chart ? zoomPan.chart.plotArea.height : 0
        color: Qt.rgba(0.3, 0.5, 0.9, 0.2)
        border.color: Qt.rgba(0.3, 0.5, 0.9, 0.8)
    }
}

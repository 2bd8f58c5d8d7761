import QtQuick
import QtQuick.Controls
import Kavorlent.Backoffice

// The amount sold per day.
Item {
    id: root

    readonly property alias chartData: salesData
    readonly property real windowHeight: Window.window ? Window.window.height : 600

    implicitHeight: windowHeight * 0.42
    Component.onCompleted: salesData.reload()

    DateChartData {
        id: salesData
        kind: "salesByDay"
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: salesData.loading
        running: visible
    }
    DateChart {
        objectName: "dateChart"
        anchors.fill: parent
        visible: !salesData.loading
        chartData: salesData
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Backoffice

// The running balance of sales less supplier invoices.
Item {
    id: root

    readonly property alias chartData: balanceData
    readonly property real windowHeight: Window.window ? Window.window.height : 600

    implicitHeight: balanceData.loading ? windowHeight * 0.25 : windowHeight * 0.42
    Component.onCompleted: balanceData.reload()

    DateChartData {
        id: balanceData
        kind: "totalSales"
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: balanceData.loading
        running: visible
    }
    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: !balanceData.loading && balanceData.failed
        text: "Unexpected data format."
    }
    DateChart {
        objectName: "dateChart"
        anchors.fill: parent
        visible: !balanceData.loading && !balanceData.failed
        chartData: balanceData
    }
}

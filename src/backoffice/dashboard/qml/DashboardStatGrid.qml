import QtQuick
import QtQuick.Controls
import Kavorlent.Backoffice

// The eight stat cards in one strip that scrolls sideways. The zakat card opens the nissab
// dialog, every other card the timeline dialog.
Item {
    id: grid

    readonly property alias timelineDialog: timelineDialog
    readonly property alias nissabDialog: nissabDialog

    function openStatCardAction(index) {
        if (index === 7) {
            console.log(DashboardProvider.nissab)
            nissabDialog.open()
        } else {
            timelineDialog.open()
        }
    }

    implicitHeight: 166 + 12
    readonly property alias strip: strip
    readonly property var p: DashboardProvider

    ListView {
        id: strip
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 15
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {}
        // Right to left, the strip's origin moves with its width: a resize would leave it
        // part-way along, its first cards out of sight. It starts again at its first card.
        onWidthChanged: if (effectiveLayoutDirection === Qt.RightToLeft) Qt.callLater(positionViewAtBeginning)

        // A fixed count: the figures change through the bindings below, so an update never
        // rebuilds the cards nor moves the strip back to its start.
        model: 8

        delegate: StatCard {
            required property int index
            readonly property var card: grid.cards[index]
            objectName: "statCard" + index
            label: card.label
            iconName: card.icon
            value: card.value
            amount: card.amount
            percentChange: card.change
            increased: card.increased === true
            onClicked: grid.openStatCardAction(index)
        }
    }

    // The eight cards' figures, in order.
    readonly property var cards: [
        { label: qsTr("Total Purchase"), icon: "purchases", value: grid.p.purchaseCount, amount: false,
          increased: grid.p.previousPurchaseCount < grid.p.purchaseCount,
          change: DashboardProvider.countPercentChange(grid.p.previousPurchaseCount, grid.p.purchaseCount) },
        { label: qsTr("Total Sales"), icon: "storefront", value: grid.p.totalSales, amount: true,
          increased: grid.p.totalSales > grid.p.previousSales,
          change: DashboardProvider.percentChange(grid.p.previousSales, grid.p.totalSales) },
        { label: qsTr("Profit"), icon: "dashboard", value: grid.p.totalProfit, amount: true,
          increased: grid.p.totalProfit > grid.p.previousProfit,
          change: DashboardProvider.percentChange(grid.p.previousProfit, grid.p.totalProfit) },
        { label: qsTr("Credit"), icon: "credit", value: grid.p.totalCredit, amount: true,
          increased: grid.p.totalCredit > grid.p.previousCredit,
          change: DashboardProvider.percentChange(grid.p.previousCredit, grid.p.totalCredit) },
        { label: qsTr("Customers"), icon: "clients", value: grid.p.clientCount, amount: false },
        { label: qsTr("Products"), icon: "inventory", value: grid.p.productCount, amount: false },
        { label: qsTr("Suppliers"), icon: "supplier", value: grid.p.supplierCount, amount: false },
        { label: qsTr("Zakat"), icon: "store", value: grid.p.zakatDue, amount: true }
    ]

    ChangeTimelineDialog {
        id: timelineDialog
        objectName: "changeTimelineDialog"
    }

    SetNissabDialog {
        id: nissabDialog
        objectName: "setNissabDialog"
    }
}

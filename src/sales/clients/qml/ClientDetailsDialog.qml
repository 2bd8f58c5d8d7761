import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The read-only details of one ClientRecord in three tabs: "Profile", "Credit" and
// "Purchase", whose sales open their own details. Closes by the usual dismissal of a dialog.
Popup {
    id: dialog

    required property var client

    readonly property Item window: Overlay.overlay
    readonly property alias currentTab: tabs.currentIndex

    // Shows the details of the sale with this id as the store holds it; null when gone.
    function openPurchase(id) {
        const record = PurchaseProvider.recordOf(id)
        if (!record)
            return null
        const details = purchaseComponent.createObject(dialog.contentItem, { purchase: record })
        details.open()
        return details
    }

    objectName: "clientDetailsDialog"
    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: parent
    width: (window ? window.width : 800) * 0.35
    height: (window ? window.height : 600) * 0.8
    padding: 0

    background: Rectangle {
        radius: 10
        color: ColorScheme.surface
    }

    contentItem: ColumnLayout {
        objectName: "clientDetailsContent"
        spacing: 0

        TabBar {
            id: tabs
            objectName: "clientTabs"
            Layout.fillWidth: true
            background: null

            TabButton {
                objectName: "profileTab"
                text: qsTr("Profile")
                icon.source: Icons.url("person")
            }
            TabButton {
                objectName: "creditTab"
                text: qsTr("Credit")
                icon.source: Icons.url("credit")
            }
            TabButton {
                objectName: "purchaseTab"
                text: qsTr("Purchase")
                icon.source: Icons.url("purchases")
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Units.spacingMedium
            currentIndex: tabs.currentIndex

            ClientProfilePanel {
                objectName: "profilePanel"
                client: dialog.client
            }
            ClientCreditPanel {
                objectName: "creditPanel"
                client: dialog.client
            }
            ClientPurchasesList {
                objectName: "purchasesPanel"
                client: dialog.client
                onPurchaseClicked: purchase => dialog.openPurchase(purchase.purchaseId)
            }
        }
    }

    Component {
        id: purchaseComponent
        PurchaseDetailsDialog { onClosed: destroy() }
    }
}

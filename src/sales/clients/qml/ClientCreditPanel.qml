import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Credit" tab of the client details: the figures of the client's credit account.
ScrollView {
    id: panel

    required property var client

    contentWidth: availableWidth
    clip: true

    function timeText(when) {
        return isNaN(when.getTime()) || RelativeTime.language === "" ? ""
                                                                     : RelativeTime.relativeTimeText(when)
    }

    ColumnLayout {
        width: panel.availableWidth
        spacing: Units.spacingHairline

        ClientInfoHeading { text: qsTr("Credit Informations") }
        ClientInfoTile {
            objectName: "accountAmountTile"
            iconName: "credit_card"
            title: qsTr("Total Credit")
            subtitle: Format.plainNumber(panel.client.amount)
        }
        ClientInfoTile {
            objectName: "amountPaidTile"
            iconName: "payments"
            title: qsTr("Amount Paid")
            subtitle: Format.plainNumber(panel.client.amountPaid)
        }
        ClientInfoTile {
            objectName: "amountLeftTile"
            iconName: "payments"
            title: qsTr("Amount Left")
            subtitle: Format.plainNumber(panel.client.amountLeft)
        }
        ClientInfoTile {
            objectName: "purchaseCountTile"
            iconName: "receipt"
            title: qsTr("Purchases")
            subtitle: String(panel.client.accountPurchaseCount)
        }
        ClientInfoTile {
            objectName: "accountCreatedAtTile"
            iconName: "schedule"
            title: qsTr("Created At")
            subtitle: panel.timeText(panel.client.accountCreatedAt)
        }
        ClientInfoTile {
            objectName: "accountUpdatedAtTile"
            iconName: "schedule"
            title: qsTr("Updated At")
            subtitle: panel.timeText(panel.client.accountUpdatedAt)
        }
    }
}

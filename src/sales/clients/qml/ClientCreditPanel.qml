import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Credit" tab of the client details: the figures of the client's credit account, or
// why they could not be read.
ScrollView {
    id: panel

    required property var client

    contentWidth: availableWidth
    clip: true

    function timeText(when) {
        return isNaN(when.getTime()) || RelativeTime.language === "" ? ""
                                                                     : RelativeTime.relativeTimeText(when)
    }

    // Why the account could not be read; "" when it could. Read once here: the figures are
    // not read at all when it failed.
    readonly property string accountError: client.accountError

    ColumnLayout {
        width: panel.availableWidth
        spacing: Units.spacingHairline

        ClientInfoHeading { text: qsTr("Credit Informations") }
        // The reason in place of figures that could not be read.
        LoadErrorLabel {
            Layout.fillWidth: true
            reason: panel.accountError
        }
        Loader {
            Layout.fillWidth: true
            active: panel.accountError === ""
            visible: active
            sourceComponent: ColumnLayout {
                spacing: Units.spacingHairline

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
        // The account's sales passed over, their stored bytes damaged.
        UnreadableRecordsLabel {
            Layout.fillWidth: true
            Layout.margins: Units.spacingRegular
            count: panel.accountError === "" ? panel.client.accountUnreadable : 0
        }
    }
}

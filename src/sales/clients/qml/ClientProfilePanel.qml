import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Profile" tab of the client details: the client's own fields and what is left on its
// account.
ScrollView {
    id: panel

    required property var client

    // Why the account could not be read; "" when it could. Read once here: its figures are
    // not read at all when it failed.
    readonly property string accountError: client.accountError

    contentWidth: availableWidth
    clip: true

    function timeText(when) {
        return isNaN(when.getTime()) || RelativeTime.language === "" ? ""
                                                                     : RelativeTime.relativeTimeText(when)
    }

    ColumnLayout {
        width: panel.availableWidth
        spacing: Units.spacingHairline

        ClientInfoHeading { text: qsTr("Client Information") }
        ClientInfoTile {
            objectName: "clientTile"
            title: panel.client.fullName
            subtitle: panel.client.phoneNumber
            leading: Component {
                ClientAvatar {
                    objectName: "profileAvatar"
                    size: 44
                    name: panel.client.fullName
                    unpaidCount: panel.accountError === "" ? panel.client.unpaidCount : 0
                    badgeTone: panel.accountError === "" ? panel.client.badgeTone : "none"
                    error: panel.accountError
                }
            }
        }
        ClientInfoTile {
            objectName: "emailTile"
            iconName: "email"
            title: qsTr("E-mail")
            subtitle: panel.client.hasEmail ? panel.client.email : qsTr("Not Available")
        }
        ClientInfoTile {
            objectName: "phoneTile"
            iconName: "phone"
            title: panel.client.phoneNumber !== "" ? panel.client.phoneNumber : " "
            subtitle: qsTr("Phone Number")
        }
        ClientInfoTile {
            objectName: "totalCreditTile"
            visible: panel.accountError === ""
            iconName: "payments"
            title: visible ? Format.plainNumber(panel.client.amountLeft) : ""
            subtitle: qsTr("Total Credit")
        }
        // The reason in place of the amount left when the account could not be read.
        LoadErrorLabel {
            Layout.fillWidth: true
            reason: panel.accountError
        }
        // The account's sales passed over, their stored bytes damaged: the badge counts the others.
        UnreadableRecordsLabel {
            Layout.fillWidth: true
            Layout.margins: Units.spacingRegular
            count: panel.accountError === "" ? panel.client.accountUnreadable : 0
        }
        ClientInfoTile {
            objectName: "createdAtTile"
            iconName: "schedule"
            title: qsTr("Created At")
            subtitle: panel.timeText(panel.client.createdAt)
        }
        ClientInfoTile {
            objectName: "updatedAtTile"
            iconName: "schedule"
            title: qsTr("Updated At")
            subtitle: panel.timeText(panel.client.updatedAt)
        }
    }
}

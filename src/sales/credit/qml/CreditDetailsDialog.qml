import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The details of one credit account (a CreditRecord, from CreditProvider's lists or
// CreditProvider.recordOf): its client, figures and sales; "Update Credit" takes a
// payment. A sale opens its own details.
LedgerDialog {
    id: dialog

    property CreditRecord account: null
    // The amount shown in the payment dialog, and its edits.
    property string amountText
    signal amountTextEdited(string text)

    // Decided by what is left, within half a cent: sums of decimal payments are not exact.
    readonly property bool unpaid: account !== null && !account.settled

    function openUpdateDialog() {
        const update = updateComponent.createObject(dialog.contentItem,
                                                    { account: dialog.account, text: dialog.amountText })
        update.open()
        return update
    }

    function openPurchase(id) {
        const record = PurchaseProvider.recordOf(id)
        if (!record)
            return null
        const details = purchaseComponent.createObject(dialog.contentItem, { purchase: record })
        details.open()
        return details
    }

    function relative(when) {
        return RelativeTime.language !== "" ? RelativeTime.relativeTimeText(when) : ""
    }

    widthRatio: 0.35
    heightRatio: 0.85

    bar: Component {
        ToolBar {
            background: Rectangle {
                color: ColorScheme.surfaceVariant
                radius: 16
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Units.spacingLarge
                anchors.rightMargin: Units.spacingRegular
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: qsTr("Credit Data")
                    elide: Text.ElideRight
                    font.pixelSize: Units.fontTitleSmall
                    font.weight: Font.DemiBold
                    color: ColorScheme.onSurface
                    horizontalAlignment: Text.AlignLeft
                }
                Button {
                    objectName: "updateCreditButton"
                    text: qsTr("Update Credit")
                    icon.source: Icons.url("payments")
                    flat: true
                    enabled: dialog.account !== null && !dialog.account.settled
                    onClicked: dialog.openUpdateDialog()
                }
            }
        }
    }

    LedgerHeading { text: qsTr("Client Information") }
    LedgerTile {
        objectName: "clientTile"
        // A damaged client record says so where its name would be.
        title: !dialog.account ? ""
               : dialog.account.clientUnreadable ? qsTr("The client could not be read")
               : dialog.account.clientName
        subtitles: [dialog.account ? dialog.account.clientPhone : ""]
        leading: Component {
            NumberBadge {
                objectName: "clientBadge"
                number: dialog.account ? String(dialog.account.id) : ""
                showCount: true
                count: dialog.account ? String(dialog.account.openCount) : ""
                countColor: !dialog.account || dialog.account.purchaseCount === 0 ? ColorScheme.primary
                            : dialog.account.firstPurchaseStatus === 3 ? LedgerColors.blue
                            : LedgerColors.orange
            }
        }
    }

    LedgerHeading { text: qsTr("Credit Informations") }
    LedgerTile {
        objectName: "amountTile"
        title: qsTr("Total Credit")
        subtitles: [dialog.account ? Format.plainNumber(dialog.account.amount) : ""]
    }
    LedgerTile {
        objectName: "amountPaidTile"
        title: qsTr("Amount Paid")
        subtitles: [dialog.account ? Format.plainNumber(dialog.account.amountPaid) : ""]
    }
    LedgerTile {
        objectName: "amountLeftTile"
        title: qsTr("Amount Left")
        subtitles: [dialog.account ? Format.plainNumber(dialog.account.amountLeft) : ""]
    }
    LedgerTile {
        objectName: "purchaseCountTile"
        title: qsTr("Purchases")
        subtitles: [dialog.account ? String(dialog.account.purchaseCount) : ""]
    }
    LedgerTile {
        objectName: "statusTile"
        title: dialog.unpaid ? qsTr("Unpaid") : qsTr("Paid")
        subtitles: [qsTr("Status")]
        leading: Component {
            ThemedIcon {
                name: "check_circle"
                color: dialog.unpaid ? LedgerColors.red : LedgerColors.green
            }
        }
    }
    LedgerTile {
        objectName: "createdAtTile"
        title: qsTr("Created At")
        subtitles: [dialog.account ? dialog.relative(dialog.account.createdAt) : ""]
    }
    LedgerTile {
        objectName: "updatedAtTile"
        title: qsTr("Updated At")
        subtitles: [dialog.account ? dialog.relative(dialog.account.updatedAt) : ""]
    }

    LedgerHeading { text: qsTr("Last Purchases") }
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: dialog.account ? dialog.account.readError : ""
    }
    Repeater {
        objectName: "purchaseTiles"
        model: dialog.account ? dialog.account.purchases : []
        delegate: LedgerTile {
            id: purchaseTile
            required property var modelData
            clickable: true
            title: qsTr("Purchase#00") + modelData.id
            subtitles: [qsTr("items:") + modelData.lineCount]
            onClicked: dialog.openPurchase(modelData.id)
            leading: Component {
                NumberBadge {
                    size: 36
                    number: String(purchaseTile.modelData.id)
                }
            }
            trailing: Component {
                Label {
                    textFormat: Text.PlainText
                    objectName: "purchaseRest"
                    text: Format.plainNumber(purchaseTile.modelData.amountleftTobePaid) + qsTr(" DA")
                    color: ColorScheme.onSurface
                }
            }
        }
    }
    // The client, sales and lines passed over, their stored bytes damaged.
    UnreadableRecordsLabel {
        Layout.fillWidth: true
        Layout.margins: Units.spacingRegular
        count: dialog.account && dialog.account.readError === "" ? dialog.account.unreadableCount : 0
    }

    Component {
        id: updateComponent
        UpdateCreditDialog {
            onTextEdited: text => dialog.amountTextEdited(text)
            onPaid: dialog.close()
            onClosed: destroy()
        }
    }
    Component {
        id: purchaseComponent
        PurchaseDetailsDialog { onClosed: destroy() }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The read-only details of one sale (a PurchaseRecord, from PurchaseProvider's lists or
// PurchaseProvider.recordOf): its figures, dates and billing lines. No buttons: a tap
// outside closes it.
LedgerDialog {
    id: dialog

    property PurchaseRecord purchase: null
    readonly property int status: purchase ? purchase.purchaseStatus : 0

    function amountText(value) {
        return Format.plainNumber(value) + qsTr("DA")
    }

    widthRatio: 0.3
    heightRatio: 0.8

    LedgerHeading { text: qsTr("Purchase Details") }
    LedgerTile {
        objectName: "idTile"
        leading: tileIcon
        title: dialog.purchase ? String(dialog.purchase.id) : ""
        subtitles: [qsTr("Purchase ID")]
    }
    LedgerTile {
        objectName: "discountTile"
        leading: tileIcon
        title: dialog.purchase ? dialog.amountText(dialog.purchase.discount) : ""
        subtitles: [qsTr("Discount Price")]
    }
    LedgerTile {
        objectName: "totalTile"
        leading: tileIcon
        title: dialog.purchase ? dialog.amountText(dialog.purchase.totalPriceWdiscount) : ""
        subtitles: [qsTr("Total Price")]
    }
    LedgerTile {
        objectName: "statusTile"
        title: dialog.status === 1 ? "pending" : dialog.status === 2 ? "inProgress"
               : dialog.status === 3 ? "paid" : ""
        subtitles: [qsTr("Purchase Status")]
        leading: Component {
            ThemedIcon {
                objectName: "statusIcon"
                name: "check_circle"
                color: dialog.status === 1 ? LedgerColors.red
                       : dialog.status === 2 ? LedgerColors.blue : LedgerColors.green
            }
        }
    }
    LedgerTile {
        objectName: "amountLeftTile"
        visible: dialog.purchase !== null && dialog.purchase.amountleftTobePaid !== undefined
        leading: tileIcon
        title: visible ? dialog.amountText(dialog.purchase.amountleftTobePaid) : ""
        subtitles: [qsTr("Amount Left To Be Paid")]
    }
    LedgerTile {
        objectName: "creditProfitTile"
        visible: dialog.purchase !== null && dialog.purchase.creditProfit !== undefined
        leading: tileIcon
        title: visible ? dialog.amountText(dialog.purchase.creditProfit) : ""
        subtitles: [qsTr("Credit Profit")]
    }
    LedgerTile {
        objectName: "createdAtTile"
        leading: tileIcon
        title: dialog.purchase ? Qt.formatDate(dialog.purchase.createdAt, "d/M/yyyy") : ""
        subtitles: [qsTr("CreatedAt")]
    }
    LedgerTile {
        objectName: "updatedAtTile"
        leading: tileIcon
        title: dialog.purchase ? Qt.formatDate(dialog.purchase.updatedAt, "d/M/yyyy") : ""
        subtitles: [qsTr("Updated At")]
    }

    LedgerHeading { text: qsTr("Billing items") }
    Rectangle {
        Layout.fillWidth: true
        height: 1
        color: ColorScheme.outlineVariant
    }
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: dialog.purchase ? dialog.purchase.linesError : ""
    }
    Repeater {
        objectName: "lineTiles"
        model: dialog.purchase ? dialog.purchase.lines : []
        delegate: LedgerTile {
            id: lineTile
            required property var modelData
            title: modelData.name
            subtitles: [qsTr("unit:") + " " + Format.plainNumber(modelData.price) + " DA",
                        qsTr("Total:") + Format.plainNumber(Format.lineAmount(modelData.price, modelData.quantity))]
            leading: Component {
                Rectangle {
                    implicitWidth: 50
                    implicitHeight: 50
                    radius: 8
                    clip: true
                    color: ColorScheme.surfaceVariant
                    border.width: 1
                    border.color: ColorScheme.outline

                    PictureView {
                        id: picture
                        anchors.fill: parent
                        anchors.margins: 1
                        base64: lineTile.modelData.picture
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "lineInitials"
                        anchors.centerIn: parent
                        visible: !picture.valid
                        text: lineTile.modelData.name.substring(0, 2).toUpperCase()
                        font.bold: true
                        color: ColorScheme.onSurfaceVariant
                    }
                }
            }
            trailing: Component {
                Label {
                    textFormat: Text.PlainText
                    objectName: "lineQuantity"
                    text: "x" + lineTile.modelData.quantity
                    color: ColorScheme.onSurface
                }
            }
        }
    }

    Component {
        id: tileIcon
        ThemedIcon {
            name: "circle"
            size: 20
            color: ColorScheme.primary
        }
    }
}

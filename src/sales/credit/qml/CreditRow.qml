import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// One credit account of the credit page: its number framed by age and status with the
// count of sales in progress, the client, Paid or Unpaid, what is left and the last change.
ListTableRow {
    id: row

    required property int index
    required property real creditId
    required property string clientName
    // The client's record is damaged: said where its name would be.
    required property bool clientUnreadable
    required property string clientPhone
    required property real amount
    required property real amountPaid
    required property real amountLeft
    required property date updatedAt
    required property int inProgressCount
    // Less than half a cent left: paid, however the sums of decimal payments came out.
    required property bool settled

    // Whole days since the account last changed.
    readonly property int daysSinceChange: Math.max(0, Math.floor((Date.now() - updatedAt.getTime()) / 86400000))

    NumberBadge {
        objectName: "creditBadge"
        size: 40
        number: String(row.creditId)
        ringColor: row.settled ? LedgerColors.green
                   : row.daysSinceChange < 16 ? LedgerColors.orange : LedgerColors.red
        showCount: true
        count: row.settled ? "0" : String(row.inProgressCount)
        countColor: row.settled ? LedgerColors.green
                    : row.daysSinceChange < 31 ? LedgerColors.orange : LedgerColors.red
    }
    Column {
        width: parent.width
        Label {
            textFormat: Text.PlainText
            objectName: "clientNameLabel"
            width: parent.width
            text: row.clientUnreadable ? qsTr("The client could not be read") : row.clientName
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.clientUnreadable ? ColorScheme.error : ColorScheme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            textFormat: Text.PlainText
            objectName: "clientPhoneLabel"
            width: parent.width
            text: row.clientPhone
            elide: Text.ElideRight
            font.pixelSize: Units.fontSmall
            color: ColorScheme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
    }
    StatusDot {
        objectName: "statusCell"
        width: parent.width
        dotColor: row.settled ? LedgerColors.green : LedgerColors.red
        text: row.settled ? qsTr("Paid") : qsTr("Unpaid")
    }
    Label {
        textFormat: Text.PlainText
        objectName: "amountLeftLabel"
        width: parent.width
        text: Format.plainNumber(row.amountLeft)
        elide: Text.ElideRight
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }
    Label {
        textFormat: Text.PlainText
        objectName: "updatedAtLabel"
        width: parent.width
        text: RelativeTime.language !== "" ? RelativeTime.relativeTimeText(row.updatedAt) : ""
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Units.fontSmall
        color: ColorScheme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
    ToolButton {
        icon.source: Icons.url("more_vert")
    }
}

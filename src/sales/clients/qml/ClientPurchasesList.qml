import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The "Purchase" tab of the client details: every sale of the client, oldest first, read
// once when the tab is first shown.
ScrollView {
    id: panel

    required property var client
    // { purchaseId, createdAt, itemCount } of each sale.
    property var purchases: []
    // Why the sales could not be read; "" when they were.
    property string purchasesError
    // How many sales could not be read, their stored bytes damaged; the others are listed.
    property int purchasesUnreadable: 0
    property bool built: false

    signal purchaseClicked(var purchase)

    function build() {
        if (built)
            return
        purchases = client.purchases()
        purchasesError = client.purchasesError()
        purchasesUnreadable = client.purchasesUnreadable()
        built = true
    }

    contentWidth: availableWidth
    clip: true

    readonly property bool current: StackLayout.isCurrentItem
    onCurrentChanged: if (current) build()

    ColumnLayout {
        width: panel.availableWidth
        spacing: Units.spacingHairline

        ClientInfoHeading { text: qsTr("Purchase Informations") }
        LoadErrorLabel {
            Layout.fillWidth: true
            reason: panel.purchasesError
        }
        Repeater {
            model: panel.purchases
            delegate: ClientInfoTile {
                id: purchaseTile
                required property var modelData
                objectName: "purchaseTile"
                clickable: true
                title: qsTr("Purchases") + "#00" + modelData.purchaseId
                subtitle: qsTr("items:") + modelData.itemCount
                leading: Component {
                    Rectangle {
                        width: 44
                        height: 44
                        radius: 22
                        color: ColorScheme.primaryContainer
                        Label {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: String(purchaseTile.modelData.purchaseId)
                            font.bold: true
                            font.pixelSize: Units.fontTitleSmall
                            color: ColorScheme.onPrimaryContainer
                        }
                    }
                }
                onClicked: panel.purchaseClicked(modelData)
            }
        }
        UnreadableRecordsLabel {
            Layout.fillWidth: true
            Layout.margins: Units.spacingRegular
            count: panel.purchasesUnreadable
        }
    }
}

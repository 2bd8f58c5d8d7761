import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The checkout's product table: the header, a loading bar or a divider, one row per
// product (tinted when it is in the cart) and a spinner after the rows while loading. When the
// products could not be read, the reason stands where the rows would be; when some of them
// could not be, a line after the rows says how many.
ColumnLayout {
    id: table

    property var products: []
    // Why the products could not be read, as the store said it; "" when they were read.
    property string errorText
    // How many of the products could not be read (left out of the rows).
    property int unreadableCount: 0
    // Tells whether a product id has a line in the cart.
    property var inCart: function (productId) { return false }

    signal productTapped(var product)

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        spacing: Units.spacingRegular

        Item { Layout.preferredWidth: 60 }

        Repeater {
            id: headings
            // By count, so a language change retranslates the labels instead of rebuilding them.
            readonly property var texts: [qsTr("Product"), qsTr("Price"), qsTr("Status"), qsTr("Date")]
            model: texts.length

            Label {
                required property int index
                textFormat: Text.PlainText
                // Four equal columns after the narrow first one.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: headings.texts[index]
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: ColorScheme.onSurface
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 4

        ProgressBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: CheckoutProvider.isLoading
            indeterminate: true
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 1
            visible: !CheckoutProvider.isLoading
            color: ColorScheme.outlineVariant
        }
    }

    LoadErrorLabel {
        Layout.fillWidth: true
        topPadding: Units.spacingMedium
        reason: table.errorText
    }

    Repeater {
        model: table.errorText === "" ? table.products : []

        CheckoutProductRow {
            required property var modelData
            Layout.fillWidth: true
            objectName: "productRow_" + modelData.name
            product: modelData
            tinted: table.inCart(modelData.id)
            onClicked: table.productTapped(modelData)
        }
    }

    UnreadableRecordsLabel {
        Layout.fillWidth: true
        Layout.topMargin: Units.spacingSmall
        count: table.errorText === "" ? table.unreadableCount : 0
    }

    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        visible: CheckoutProvider.isLoading
        running: visible
    }
}

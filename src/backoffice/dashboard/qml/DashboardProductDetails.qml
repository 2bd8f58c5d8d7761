import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The read-only details of a product opened from the dashboard: the products page's details
// with the profit shown plainly (the dashboard is behind the PIN gate already) and no entry
// that does anything when pressed.
DetailsDialog {
    id: dialog

    // A dashboard product row.
    property var product: null

    function amount(value) {
        return Format.plainNumber(value) + " DA"
    }
    function field(name) {
        return product ? product[name] : ""
    }

    picture: product ? product.picture : ""

    DetailHeading {
        text: qsTr("Product Information")
        closable: true
        onCloseClicked: dialog.close()
    }
    DetailEntry { objectName: "nameEntry"; iconName: "inventory"; value: dialog.field("name"); label: qsTr("Product Name") }
    DetailEntry { objectName: "descriptionEntry"; iconName: "document"; value: dialog.field("description"); label: qsTr("Description") }
    DetailEntry { objectName: "categoryEntry"; iconName: "dashboard"; value: dialog.field("categoryName"); label: qsTr("Category") }
    DetailEntry { objectName: "barcodeEntry"; iconName: "search"; value: dialog.field("barCode"); leftToRight: true; label: qsTr("BarCode") }
    DetailEntry {
        objectName: "quantityEntry"
        iconName: "inventory"
        value: dialog.product ? String(dialog.product.quantity) : ""
        label: qsTr("Quantity")
    }
    DetailHeading { text: qsTr("Supplier") }
    RowLayout {
        Layout.fillWidth: true
        spacing: Units.spacingMedium
        ProductAvatar {
            size: 45
            picture: dialog.field("supplierPicture")
            name: dialog.field("supplierFirstName")
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label { textFormat: Text.PlainText; Layout.fillWidth: true; text: dialog.field("supplierName"); font.weight: Font.DemiBold; elide: Text.ElideRight }
            Label { textFormat: Text.PlainText; Layout.fillWidth: true; text: dialog.field("supplierPhone"); color: ColorScheme.onSurfaceVariant; elide: Text.ElideRight }
        }
    }
    DetailHeading { text: qsTr("Pricing") }
    DetailEntry {
        objectName: "priceBoughtEntry"
        iconName: "credit"
        value: dialog.product ? dialog.amount(dialog.product.priceBought) : ""
        label: qsTr("Price From Supplier")
    }
    DetailEntry {
        objectName: "priceSellingEntry"
        iconName: "credit"
        value: dialog.product ? dialog.amount(dialog.product.priceSelling) : ""
        label: qsTr("Price Selling")
    }
    DetailEntry {
        objectName: "profitEntry"
        iconName: "dashboard"
        value: dialog.product ? dialog.amount(dialog.product.profit) : ""
        label: qsTr("Profit")
    }
    DetailEntry {
        objectName: "createdAtEntry"
        iconName: "store"
        value: dialog.product ? RelativeTime.timeAgo(dialog.product.dateAdded, RelativeTime.language) : ""
        label: qsTr("Created At")
    }
    DetailEntry {
        objectName: "updatedAtEntry"
        iconName: "store"
        value: dialog.product ? RelativeTime.timeAgo(dialog.product.updatedAt, RelativeTime.language) : ""
        label: qsTr("Updated At")
    }
}

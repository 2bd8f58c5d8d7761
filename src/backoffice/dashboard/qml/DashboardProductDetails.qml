import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The read-only details of a product opened from the dashboard: the products page's details
// with the profit shown plainly (the dashboard is behind the PIN gate already) and no line
// that does anything when pressed.
DetailsDialog {
    id: dialog

    // A dashboard product row.
    property var product: null

    function timeAgo(when) {
        return RelativeTime.language !== "" ? RelativeTime.relativeTimeText(when) : ""
    }
    function amount(value) {
        return Format.plainNumber(value) + " DA"
    }
    function field(name) {
        return product ? product[name] : ""
    }

    picture: product ? product.picture : ""

    RowLayout {
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Product Information")
            font.pixelSize: Units.fontTitle
            font.bold: true
        }
        ToolButton {
            objectName: "closeButton"
            icon.source: Icons.url("close")
            onClicked: dialog.close()
        }
    }
    DashboardDetailLine { objectName: "nameEntry"; iconName: "inventory"; value: dialog.field("name"); label: qsTr("Product Name") }
    DashboardDetailLine { objectName: "descriptionEntry"; iconName: "document"; value: dialog.field("description"); label: qsTr("Description") }
    DashboardDetailLine { objectName: "categoryEntry"; iconName: "dashboard"; value: dialog.field("categoryName"); label: qsTr("Category") }
    DashboardDetailLine { objectName: "barcodeEntry"; iconName: "search"; value: dialog.field("barCode"); label: qsTr("BarCode") }
    DashboardDetailLine {
        objectName: "quantityEntry"
        iconName: "inventory"
        value: dialog.product ? String(dialog.product.quantity) : ""
        label: qsTr("Quantity")
    }
    Label {
        textFormat: Text.PlainText
        text: qsTr("Supplier")
        font.bold: true
    }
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
    Label {
        textFormat: Text.PlainText
        text: qsTr("Pricing")
        font.bold: true
    }
    DashboardDetailLine {
        objectName: "priceBoughtEntry"
        iconName: "credit"
        value: dialog.product ? dialog.amount(dialog.product.priceBought) : ""
        label: qsTr("Price From Supplier")
    }
    DashboardDetailLine {
        objectName: "priceSellingEntry"
        iconName: "credit"
        value: dialog.product ? dialog.amount(dialog.product.priceSelling) : ""
        label: qsTr("Price Selling")
    }
    DashboardDetailLine {
        objectName: "profitEntry"
        iconName: "dashboard"
        value: dialog.product ? dialog.amount(dialog.product.profit) : ""
        label: qsTr("Profit")
    }
    DashboardDetailLine {
        objectName: "createdAtEntry"
        iconName: "store"
        value: dialog.product ? dialog.timeAgo(dialog.product.dateAdded) : ""
        label: qsTr("Created At")
    }
    DashboardDetailLine {
        objectName: "updatedAtEntry"
        iconName: "store"
        value: dialog.product ? dialog.timeAgo(dialog.product.updatedAt) : ""
        label: qsTr("Updated At")
    }
}

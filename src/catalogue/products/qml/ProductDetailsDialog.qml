import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The read-only details of one product (a ProductRecord). The profit line stays behind the
// PIN lock; the "BarCode" line opens the product's barcode label.
DetailsDialog {
    id: dialog

    // The ProductRecord shown; the dialog keeps it whatever becomes of the list it came from.
    property var product: null
    // Why its category or supplier could not be read; "" when it could. Read once here: the
    // link's texts are not read at all when it failed.
    readonly property string categoryError: product ? product.categoryError : ""
    readonly property string supplierError: product ? product.supplierError : ""
    readonly property bool categoryRead: product !== null && categoryError === ""
    readonly property bool supplierRead: product !== null && supplierError === ""

    signal barcodeRequested(var product)

    function timeAgo(when) {
        // Read the language so the text follows a change of language.
        return RelativeTime.language !== "" ? RelativeTime.relativeTimeText(when) : ""
    }

    function amount(value) {
        return Format.plainNumber(value) + " DA"
    }

    picture: product ? product.picture : ""

    DetailHeading {
        text: qsTr("Product Information")
        closable: true
        onCloseClicked: dialog.close()
    }
    DetailEntry {
        objectName: "nameEntry"
        iconName: "name"
        value: dialog.product ? dialog.product.name : ""
        label: qsTr("Product Name")
    }
    DetailEntry {
        objectName: "descriptionEntry"
        iconName: "description"
        value: dialog.product ? dialog.product.description : ""
        label: qsTr("Description")
    }
    DetailEntry {
        objectName: "categoryEntry"
        visible: dialog.categoryError === ""
        iconName: "category"
        value: dialog.categoryRead ? dialog.product.categoryName : ""
        label: qsTr("Category")
    }
    // The reason in place of the category that could not be read.
    LoadErrorLabel {
        objectName: "categoryError"
        Layout.fillWidth: true
        reason: dialog.categoryError
    }
    DetailEntry {
        objectName: "barcodeEntry"
        iconName: "barcode"
        value: dialog.product ? dialog.product.barCode : ""
        leftToRight: true
        label: qsTr("BarCode")
        clickable: true
        onClicked: dialog.barcodeRequested(dialog.product)
    }
    DetailEntry {
        objectName: "quantityEntry"
        iconName: "quantity"
        value: dialog.product ? String(dialog.product.quantity) : ""
        label: qsTr("Quantity")
    }

    DetailHeading { text: qsTr("Supplier") }
    Pane {
        objectName: "supplierCard"
        Layout.fillWidth: true
        padding: Units.spacingMedium
        background: Rectangle {
            radius: 12
            color: ColorScheme.surfaceVariant
        }
        RowLayout {
            anchors.fill: parent
            spacing: Units.spacingMedium
            Avatar {
                size: 45
                picture: dialog.supplierRead ? dialog.product.supplierPicture : ""
                // The name kept on the product when the supplier cannot be read.
                name: dialog.supplierRead ? dialog.product.supplierFirstName
                                          : dialog.product ? dialog.product.supplierName : ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: dialog.product ? dialog.product.supplierName : ""
                    font.weight: Font.DemiBold
                    color: ColorScheme.onSurface
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    visible: dialog.supplierError === ""
                    text: dialog.supplierRead ? dialog.product.supplierPhone : ""
                    color: ColorScheme.onSurfaceVariant
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                // The reason in place of the supplier's own fields that could not be read.
                LoadErrorLabel {
                    objectName: "supplierError"
                    Layout.fillWidth: true
                    reason: dialog.supplierError
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Units.spacingRegular
        implicitHeight: 1
        color: ColorScheme.outlineVariant
    }

    DetailHeading { text: qsTr("Pricing") }
    DetailEntry {
        objectName: "priceBoughtEntry"
        iconName: "cash"
        value: dialog.product ? dialog.amount(dialog.product.priceBought) : ""
        label: qsTr("Price From Supplier")
    }
    DetailEntry {
        objectName: "priceSellingEntry"
        iconName: "price"
        value: dialog.product ? dialog.amount(dialog.product.priceSelling) : ""
        label: qsTr("Price Selling")
    }
    ProtectedContentGate {
        objectName: "profitGate"
        Layout.fillWidth: true
        Layout.preferredHeight: profitEntry.implicitHeight
        DetailEntry {
            id: profitEntry
            objectName: "profitEntry"
            width: parent.width
            iconName: "profit"
            value: dialog.product ? dialog.amount(dialog.product.profit) : ""
            label: qsTr("Profit")
        }
    }
    DetailEntry {
        objectName: "createdAtEntry"
        iconName: "schedule"
        value: dialog.product ? dialog.timeAgo(dialog.product.dateAdded) : ""
        label: qsTr("Created At")
    }
    DetailEntry {
        objectName: "updatedAtEntry"
        iconName: "update"
        value: dialog.product ? dialog.timeAgo(dialog.product.updatedAt) : ""
        label: qsTr("Updated At")
    }
}

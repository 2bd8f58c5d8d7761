import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The read-only details of one supplier (a SupplierRecord) and its products.
DetailsDialog {
    id: dialog

    property var supplier: null

    picture: supplier ? supplier.picture : ""

    DetailHeading { text: qsTr("Supplier Details") }
    DetailEntry {
        objectName: "nameEntry"
        iconName: "name"
        value: dialog.supplier ? dialog.supplier.firstName : ""
        label: qsTr("Name")
    }
    DetailEntry {
        objectName: "phoneEntry"
        iconName: "phone"
        value: dialog.supplier ? dialog.supplier.phonenumber : ""
        label: qsTr("Phone")
    }
    DetailEntry {
        objectName: "emailEntry"
        iconName: "email"
        value: dialog.supplier && dialog.supplier.email !== "" ? dialog.supplier.email : qsTr("No Email")
        label: qsTr("Email")
    }
    DetailEntry {
        objectName: "createdAtEntry"
        iconName: "schedule"
        value: dialog.supplier ? dialog.supplier.createdAtText : ""
        label: qsTr("Date Added")
    }
    DetailEntry {
        objectName: "updatedAtEntry"
        iconName: "update"
        value: dialog.supplier ? dialog.supplier.updatedAtText : ""
        label: qsTr("Last Update")
    }

    DetailHeading { text: qsTr("Products") }
    LoadErrorLabel {
        Layout.fillWidth: true
        reason: dialog.supplier ? dialog.supplier.productsError : ""
    }
    Repeater {
        objectName: "productEntries"
        model: dialog.supplier ? dialog.supplier.products : []
        delegate: DetailEntry {
            required property var modelData
            value: modelData.name
            label: qsTr("Product Name")
            leading: Component {
                Avatar {
                    size: 32
                    picture: modelData.picture
                    color: "white"
                    border.color: ColorScheme.outlineVariant
                    pictureMargins: Units.spacingHairline
                    emptyText: "?"
                    textColor: "black"
                    letterSize: 0
                    letterBold: false
                }
            }
        }
    }
}

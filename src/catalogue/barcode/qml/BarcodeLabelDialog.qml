import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// A product's barcode on screen with its label text, and printing of its sticker label.
// The product's code, name and price are copied when it is given: a list that reloads
// behind the open dialog never changes what it shows or prints.
Dialog {
    id: dialog

    // The product record (anything with barCode, name and priceSelling).
    property var product
    property string barCode
    property string productName
    property real priceSelling

    // As the label prints it: a name too long for the label is cut alike on screen.
    readonly property string labelText: BarcodeLabels.labelText(productName, priceSelling)
    // Every label's print job has this same name.
    readonly property string jobName: "Document"

    // Hands the 40 x 20 mm label to the print dialog, proposing A4 with 2 cm margins; the
    // label keeps its size on any paper. Returns at once; a print that cannot be sent is
    // told in a short message, and a second press starts a second, independent print.
    function printBarcodeLabel() {
        const document = BarcodeLabels.labelDocument(barCode, productName, priceSelling)
        if (!document)
            return
        DocumentPrinter.print(document, jobName, "A4")
    }

    onProductChanged: {
        if (!product)
            return
        barCode = product.barCode
        productName = product.name
        priceSelling = product.priceSelling
    }

    title: qsTr("BarCode")
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    contentItem: Item {
        implicitWidth: 320
        implicitHeight: 120

        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width
            spacing: Units.spacingSmall

            BarcodeView {
                id: barcode
                objectName: "barcodeView"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                text: dialog.barCode
                font.pixelSize: Units.fontSmall
                placeholderText: qsTr("This code cannot be shown as a barcode")
                placeholderColor: ColorScheme.error
            }
            Label {
                objectName: "labelText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: Units.fontSmall
                text: dialog.labelText
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "printButton"
            text: qsTr("Print Barcode")
            flat: true
            enabled: barcode.encodable
            onClicked: dialog.printBarcodeLabel()
        }
        Button {
            objectName: "closeButton"
            text: qsTr("Close")
            flat: true
            onClicked: dialog.close()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Catalogue
import "../support"

KavorlentTestCase {
    id: testCase
    name: "BarcodeLabelDialog"
    width: 800
    height: 600
    visible: true

    Component {
        id: dialogComponent
        BarcodeLabelDialog {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    function openFor(product) {
        const dialog = createTemporaryObject(dialogComponent, testCase, {product: product})
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_showsTheProductsCodeAndLabelText() {
        const milk = {barCode: "3f2a9c1e-7b4d-4", name: "Milk 1L", priceSelling: 150}
        const dialog = openFor(milk)
        compare(dialog.title, "BarCode")
        const barcode = findChild(dialog.contentItem, "barcodeView")
        compare(barcode.text, "3f2a9c1e-7b4d-4")
        compare(barcode.encodable, true)
        compare(findChild(dialog.contentItem, "labelText").text, "Milk 1L || prix: 150.0DA")
        const print = findChild(dialog.footer, "printButton")
        compare(print.text, "Print Barcode")
        compare(print.enabled, true)

        // The list behind reloads: the dialog keeps the product it was opened with.
        dialog.product = null
        compare(barcode.text, "3f2a9c1e-7b4d-4")
        compare(findChild(dialog.contentItem, "labelText").text, "Milk 1L || prix: 150.0DA")
    }

    function test_longNameShowsAsItPrints_data() {
        return [
            {tag: "Latin", name: "Huile d'olive extra vierge de Kabylie 1L", kept: "Huile d",
                cutEnd: "… || prix: 1250.5DA"},
            // The Arabic name is isolated in its own direction, the cut mark at its end.
            {tag: "Arabic", name: "زيت زيتون بكر ممتاز من القبائل لتر واحد", kept: "زيت زيتون",
                cutEnd: "…\u2069 || prix: 1250.5DA"}
        ]
    }

    function test_longNameShowsAsItPrints(data) {
        const dialog = openFor({barCode: "6131234567890", name: data.name, priceSelling: 1250.5})
        const shown = findChild(dialog.contentItem, "labelText").text
        // The very text the label prints: the name cut where the paper cuts it.
        compare(shown, BarcodeLabels.labelText(data.name, 1250.5))
        verify(shown.includes(data.kept), shown)
        verify(shown.includes(data.cutEnd), shown)
        verify(!shown.includes(data.name), shown)
        compare(dialog.jobName, "Document")
    }

    function test_nameShowsAsPlainText() {
        const dialog = openFor({barCode: "123", name: "<b>Tea</b>", priceSelling: 12.5})
        const label = findChild(dialog.contentItem, "labelText")
        compare(label.text, "<b>Tea</b> || prix: 12.5DA")
        compare(label.textFormat, Text.PlainText)
    }

    function test_codeCode128CannotEncode_data() {
        return [
            {tag: "empty", barCode: ""},
            {tag: "Arabic", barCode: "حليب"}
        ]
    }

    function test_codeCode128CannotEncode(data) {
        const dialog = openFor({barCode: data.barCode, name: "Milk", priceSelling: 150})
        const barcode = findChild(dialog.contentItem, "barcodeView")
        compare(barcode.encodable, false)
        compare(barcode.placeholderText, "This code cannot be shown as a barcode")
        compare(findChild(dialog.footer, "printButton").enabled, false)
    }

    function test_closeButtonAndOutsideTapClose() {
        const product = {barCode: "123", name: "Sugar", priceSelling: 12.5}
        let dialog = openFor(product)
        const close = findChild(dialog.footer, "closeButton")
        compare(close.text, "Close")
        mouseClick(close)
        tryCompare(dialog, "visible", false)

        dialog = openFor(product)
        mouseClick(testCase, 5, 5)
        tryCompare(dialog, "visible", false)
    }
}

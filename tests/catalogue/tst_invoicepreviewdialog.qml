import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting

// The print preview of an invoice's document, opened on a stored invoice.
CatalogueTestCase {
    id: testCase
    name: "InvoicePreviewDialog"

    Component {
        id: dialogComponent
        InvoicePreviewDialog {}
    }

    function storedInvoice() {
        const ali = CatalogueTestShop.addSupplier("Ali", "Haddad", "0555")
        CatalogueTestShop.addInvoice("inv-1", 800, 300, ali)
        SupplierInvoiceProvider.loadPage()
        tryCompare(SupplierInvoiceProvider.invoices, "count", 1)
        return SupplierInvoiceProvider.invoices.recordAt(0)
    }

    function test_chosenPageFormatLaysTheInvoiceOut() {
        const dialog = createTemporaryObject(dialogComponent, testCase, {invoice: storedInvoice()})
        dialog.open()
        tryCompare(dialog, "opened", true)
        fuzzyCompare(dialog.width, testCase.width * 0.3, 1)

        const preview = waitForPopupItem("invoicePreview")
        tryCompare(preview, "building", false)
        compare(preview.document.pageCount, 1)
        compare(preview.pageFormat, "A4")
        compare(Math.round(preview.document.pageSize.width), 595)
        compare(Math.round(preview.document.pageSize.height), 842)
        // The print job is named after the invoice.
        compare(preview.jobName, "Invoice inv-1")

        // "Letter" shows, and prints, the invoice on a Letter page.
        const formats = find(preview, "pageFormatChoice")
        formats.currentIndex = 1
        formats.activated(1)
        compare(preview.pageFormat, "Letter")
        tryCompare(preview, "building", false)
        compare(preview.document.pageSize.width, 612)
        compare(preview.document.pageSize.height, 792)
        verify(find(preview, "printButton").enabled)

        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
    }
}

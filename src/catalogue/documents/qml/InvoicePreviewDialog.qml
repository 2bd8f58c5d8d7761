import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Catalogue

// The print preview of a supplier invoice's document (showInvoicePreview). The document
// is built anew each time the preview needs it, from the invoice as it is then and the
// shop's record held at that moment.
Popup {
    id: dialog

    // The SupplierInvoiceRecord to print.
    property var invoice

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: (parent ? parent.width : 800) * 0.3
    height: (parent ? parent.height : 600) - 48
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    background: Rectangle {
        radius: 16
        color: ColorScheme.surface
    }

    contentItem: Loader {
        // A fresh preview, and so a fresh document, at every opening.
        active: dialog.visible
        sourceComponent: PrintPreview {
            objectName: "invoicePreview"
            build: function (pageFormat) {
                return InvoiceDocuments.build(dialog.invoice, pageFormat)
            }
        }
    }
}

import QtQuick
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.CatalogueTesting
import "../support"

// What the catalogue's page tests share: a fresh shop before each test and list loads
// without their one-second wait.
KavorlentTestCase {
    id: testCase

    width: 1400
    height: 1000
    visible: true

    function init() {
        failOnWarning(/.?/)
        CatalogueTestShop.reset()
        ShortMessage.hide()
        ProductProvider.loadDelay = 0
        SupplierProvider.loadDelay = 0
        SupplierInvoiceProvider.loadDelay = 0
    }
}

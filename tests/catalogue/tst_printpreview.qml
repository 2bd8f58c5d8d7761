import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.Catalogue
import "../support"

KavorlentTestCase {
    id: testCase
    name: "PrintPreview"
    width: 400
    height: 700
    visible: true

    Component {
        id: previewComponent
        PrintPreview {
            width: testCase.width
            height: testCase.height
        }
    }

    property var formatsAsked: []

    function init() {
        failOnWarning(/.?/)
        formatsAsked = []
    }

    function labelDocument(pageFormat) {
        formatsAsked.push(pageFormat)
        return BarcodeLabels.labelDocument("123", "Sugar", 12.5)
    }

    function test_showsTheDocumentsPagesWhateverTheFormat() {
        const preview = createTemporaryObject(previewComponent, testCase, {build: labelDocument})
        compare(preview.building, true)
        verify(findChild(preview, "buildingIndicator").visible)
        tryCompare(preview, "building", false)
        compare(formatsAsked, ["A4"])

        const pages = findChild(preview, "previewPages")
        tryCompare(pages, "count", 1)
        compare(Math.round(preview.document.pageSize.width), 113)
        compare(Math.round(preview.document.pageSize.height), 57)
        const page = pages.itemAtIndex(0)
        verify(page.height > 0)
        fuzzyCompare(page.width / page.height, 113.386 / 56.693, 0.05)
        compare(findChild(preview, "printButton").enabled, true)

        // Choosing "Letter" asks for the document again; its page stays its own size.
        const formats = findChild(preview, "pageFormatChoice")
        compare(formats.count, 2)
        compare(formats.textAt(0), "A4")
        compare(formats.textAt(1), "Letter")
        formats.currentIndex = 1
        formats.activated(1)
        compare(preview.pageFormat, "Letter")
        tryCompare(preview, "building", false)
        compare(formatsAsked, ["A4", "Letter"])
        compare(Math.round(preview.document.pageSize.width), 113)
        tryCompare(pages, "count", 1)
    }

    function test_documentThatCannotBeMade() {
        const preview = createTemporaryObject(previewComponent, testCase, {
                                                  build: function () { return null }
                                              })
        tryCompare(preview, "building", false)
        compare(preview.failed, true)
        compare(findChild(preview, "printButton").enabled, false)
        compare(findChild(preview, "previewPages").visible, false)
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Catalogue
import Kavorlent.Backoffice
import Kavorlent.DashboardTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "Dashboard"
    width: 1400
    height: 900
    visible: true

    Component {
        id: pageComponent
        DashboardPage {
            width: testCase.width
            height: testCase.height
        }
    }

    SignalSpy {
        id: loaded
        target: DashboardProvider
        signalName: "figuresChanged"
    }

    SignalSpy {
        id: schemeChanges
        target: ColorScheme
        signalName: "colorsChanged"
    }

    // A new scheme's colours blend in over a moment: waits until they stop changing.
    function waitForSteadyScheme() {
        for (let tries = 0; tries < 50; ++tries) {
            schemeChanges.clear()
            wait(300)
            if (schemeChanges.count === 0)
                return
        }
        fail("the colour scheme keeps changing")
    }

    function init() {
        failOnWarning(/.?/)
        ProductProvider.loadDelay = 0
        DashboardTestShop.reset()
        DashboardProvider.resetFigures()
    }

    function openPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        page.gate.unlocked = true
        return page
    }

    function card(page, index) {
        const strip = page.statGrid.strip
        strip.positionViewAtIndex(index, ListView.Contain)
        return findChild(strip, "statCard" + index)
    }

    // The text of a part of stat card `index` (the cards are rebuilt at each notification).
    function cardText(page, index, part) {
        const found = card(page, index)
        const child = found ? findChild(found, part) : null
        return child ? child.text : undefined
    }

    // The names of a product list's rows, in order.
    function names(list) {
        const found = []
        for (let i = 0; i < list.count; ++i)
            found.push(list.rowAt(i).name)
        return found
    }

    function waitForFigures(check) {
        tryVerify(check, 5000)
    }

    function test_freshStoreCards() {
        const page = openPage()
        waitForFigures(() => DashboardProvider.nissab === 1105000)
        tryVerify(() => cardText(page, 1, "valueText") === "0.0")
        compare(cardText(page, 1, "changeText"), "0%")
        compare(cardText(page, 1, "changeArrow"), "\u2193")
        compare(cardText(page, 0, "valueText"), "0")
        compare(cardText(page, 7, "valueText"), "0.0")
        verify(!findChild(card(page, 7), "changeChip").visible)
        compare(cardText(page, 7, "labelText"), "ZAKAT")
    }

    function test_allTimeSalesAndTimeline() {
        DashboardTestShop.setTotals(15, 4, 0)
        DashboardTestShop.addSale(1, 100, 60, 0)     // today, credit: 40 received, 60 owed
        DashboardTestShop.addSale(30, 50, 0, 10)     // the day before yesterday... within 2 days
        DashboardTestShop.addSale(60, 200, 0, 20)    // previous window of "This Week"
        const page = openPage()
        tryVerify(() => cardText(page, 1, "valueText") === "15.0")
        compare(cardText(page, 1, "changeText"), "1500%")
        compare(cardText(page, 1, "changeArrow"), "\u2191")

        mouseClick(card(page, 1))
        const dialog = page.statGrid.timelineDialog
        tryCompare(dialog, "opened", true)
        const box = dialog.periodBox
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        const week = box.popup.contentItem.itemAtIndex(1)
        verify(week)
        mouseClick(week)
        tryVerify(() => cardText(page, 1, "valueText") === "90.0")
        verify(dialog.opened)
        compare(cardText(page, 0, "valueText"), "2")
        compare(cardText(page, 3, "valueText"), "60.0")
        // Sales fell from 200 to 90: 55 %, down.
        compare(cardText(page, 1, "changeText"), "55%")
        compare(cardText(page, 1, "changeArrow"), "\u2193")
        // Two sales now against one before: |1 − 2| / 2.
        compare(cardText(page, 0, "changeText"), "50%")
    }

    function test_nissabDialog() {
        DashboardTestShop.addStockBatch(400, 10, 100)
        loaded.clear()
        const page = openPage()
        tryVerify(() => loaded.count > 0)
        compare(DashboardProvider.nissab, 1105000)
        mouseClick(card(page, 7))
        const dialog = page.statGrid.nissabDialog
        tryCompare(dialog, "opened", true)
        compare(dialog.nissabField.text, "1105000.0")
        dialog.nissabField.text = "500"
        dialog.nissabField.accepted()
        tryVerify(() => cardText(page, 7, "valueText") === "25.0")
        verify(dialog.opened)
        // Each refused text says what is wrong with it, in the money fields' words; more than two
        // decimals is refused, never rounded.
        const refused = [["abc", "Please enter a valid number"],
                         ["1,5", "Please use a point, not a comma, before the decimals"],
                         ["1e308", "Please enter an amount from 0 to 1000000000000"],
                         ["-1", "Please enter an amount from 0 to 1000000000000"],
                         ["0.004", "Please enter an amount with at most two decimals"],
                         ["12.345", "Please enter an amount with at most two decimals"]]
        for (const [typed, message] of refused) {
            dialog.nissabField.text = typed
            dialog.nissabField.accepted()
            compare(dialog.nissabField.errorText, message, typed)
            compare(DashboardProvider.nissab, 500, typed)
        }
        mouseClick(findChild(dialog, "cancelButton"))
        tryCompare(dialog, "opened", false)
    }

    function test_topSellingChipsAndDetails() {
        const drinks = DashboardTestShop.addCategory("Drinks", 300)
        const bakery = DashboardTestShop.addCategory("Bakery", 100)
        DashboardTestShop.addProduct("Juice", 5, 120, 30, drinks)
        DashboardTestShop.addProduct("Bread", 20, 15, 50, bakery)
        DashboardTestShop.addProduct("Loose", 1, 10, 0, 0)
        const page = openPage()
        const list = page.topSelling.list
        tryVerify(() => !list.loading)
        compare(list.errorText, "")
        compare(names(list), ["Bread", "Juice", "Loose"])
        tryVerify(() => findChild(page.topSelling, "chip1") !== null)
        mouseClick(findChild(page.topSelling, "chip1"))    // Drinks
        tryVerify(() => !list.loading && list.count === 1)
        compare(list.rowAt(0).name, "Juice")
        mouseClick(findChild(page.topSelling, "chip2"))    // and Bakery
        tryVerify(() => !list.loading && list.count === 2)
        mouseClick(findChild(page.topSelling, "chip0"))    // All
        tryVerify(() => !list.loading && list.count === 3)

        page.selectTopSellingRange(1)
        tryVerify(() => !list.loading && list.count === 2)
        compare(names(list), ["Bread", "Juice"])

        const row = findChild(page.topSelling, "topSellingRow0")
        verify(row)
        mouseClick(row)
        const details = page.productDetails
        tryCompare(details, "opened", true)
        compare(findChild(details, "profitEntry").value, "50.0 DA")
        compare(findChild(details, "categoryEntry").value, "Bakery")
    }

    function test_categoryAnalysis() {
        DashboardTestShop.addCategory("Small", 100)
        DashboardTestShop.addCategory("None", 0, true)
        DashboardTestShop.addCategory("Big", 1300)
        const page = openPage()
        const analysis = findChild(page, "categoryAnalysis")
        tryVerify(() => !page.categories.loading && page.categories.rows.length === 3)
        compare(page.categories.rows.map(row => row.name), ["Big", "Small", "None"])
        compare(findChild(findChild(analysis, "totalCategoriesTile"), "valueText").text, "3")
        compare(findChild(findChild(analysis, "totalProfitTile"), "valueText").text, "1.4K DA")
        compare(findChild(analysis, "topCategoryName").text, "Big")
        // The band between the tiles and the top category keeps its 200, in a layout too:
        // the doughnut and its legend are drawn, the doughnut with a slice per category.
        const band = findChild(analysis, "categoryBand")
        const chart = findChild(analysis, "categoryChart")
        const legend = findChild(analysis, "categoryLegend")
        tryCompare(band, "height", 200)
        compare(chart.height, 200)
        compare(legend.height, 200)
        verify(chart.width > legend.width && legend.width > 0)
        tryCompare(chart.series(0), "count", 3)
        compare(legend.count, 3)
    }

    // Right to left, a tile's value keeps to the side of its icon and label.
    function test_categoryTilesRightToLeft() {
        DashboardTestShop.addCategory("Big", 1300)
        const page = openPage()
        page.LayoutMirroring.enabled = true
        page.LayoutMirroring.childrenInherit = true
        const analysis = findChild(page, "categoryAnalysis")
        tryVerify(() => !page.categories.loading && page.categories.rows.length === 1)
        for (const tile of ["totalCategoriesTile", "totalProfitTile"])
            compare(findChild(findChild(analysis, tile), "valueText").effectiveHorizontalAlignment,
                    Text.AlignRight, tile)
        compare(findChild(analysis, "topCategoryProfit").effectiveHorizontalAlignment, Text.AlignRight)
    }

    function test_emptyCategoriesAndInventory() {
        const page = openPage()
        tryVerify(() => !page.categories.loading)
        verify(findChild(page, "categoryEmptyState").visible)
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading)
        verify(findChild(overview, "noInventory").visible)
    }

    // One damaged product: the stock figures are the others', and the card says under them how
    // many products they leave out; the chart shows the others.
    function test_damagedProductIsCountedOnTheCard() {
        DashboardTestShop.addProduct("Tea", 4, 2.5, 0, 0)
        DashboardTestShop.addProduct("Sugar", 5, 3, 0, 0)
        DashboardTestShop.addProduct("Coffee", 20, 10, 0, 0)
        verify(DashboardTestShop.damageText("Sugar") > 0)
        const page = openPage()
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading && overview.figures.productCount > 0)
        verify(!findChild(overview, "noInventory").visible)
        compare(findChild(findChild(overview, "totalProductsTile"), "valueText").text, "2")
        compare(findChild(findChild(overview, "totalValueTile"), "valueText").text,
                DashboardTexts.compactNumber(210, RelativeTime.language) + " DA")
        compare(findChild(findChild(overview, "lowStockTile"), "valueText").text, "1")
        const line = findChild(overview, "inventoryUnreadable")
        verify(line.visible)
        const text = findChild(line, "unreadableRecordsText")
        compare(text.text, "Records that could not be read: 1")
        compare(text.textFormat, Text.PlainText)
        compare(overview.stockAxis.categories.map(key => key.replace(/\u200B/g, "")),
                ["Coffee", "Tea"])

        // The list of every product says which one could not be read, and offers no edit of it.
        const dialog = page.inventoryDialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        tryVerify(() => !dialog.list.loading && dialog.list.count === 3)
        let damagedRow = null
        for (let i = 0; i < 3; ++i) {
            const row = findChild(dialog.contentItem, "inventoryRow" + i)
            if (row && row.product.unreadable)
                damagedRow = row
        }
        verify(damagedRow)
        const name = findChild(damagedRow, "nameText")
        verify(name.text.startsWith("The product could not be read: "), name.text)
        verify(name.text.length > "The product could not be read: ".length)
        compare(name.textFormat, Text.PlainText)
        verify(!damagedRow.enabled)
        verify(!findChild(damagedRow, "rowMenuButton").enabled)
        compare(findChild(damagedRow, "quantityText").text, "")
        dialog.close()
    }

    function test_stockChartKeepsProductsOfOneName() {
        DashboardTestShop.addProduct("Milk", 4, 10, 0, 0)
        DashboardTestShop.addProduct("Bread", 7, 10, 0, 0)
        DashboardTestShop.addProduct("Milk", 12, 10, 0, 0)
        DashboardTestShop.addProduct("", 3, 10, 0, 0)
        const page = openPage()
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading && overview.figures.productCount === 4)
        const keys = overview.stockAxis.categories
        compare(keys.length, 4)
        compare(overview.stockColumns.count, 1)
        const quantities = overview.stockColumns.at(0).values
        compare(quantities.length, 4)
        // Each column under its own product's label, read back without the invisible marks.
        const shown = keys.map(key => key.replace(/\u200B/g, ""))
        const rows = overview.figures.rows
        for (let i = 0; i < rows.length; ++i) {
            compare(shown[i], rows[i].name)
            compare(quantities[i], rows[i].quantity)
        }
        compare(shown.filter(name => name === "Milk").length, 2)
    }

    // Qt Charts reads its labels as markup, so a name holding markup is escaped for them: the
    // stock axis and the category slice show it as written.
    function test_chartLabelsShowMarkupAsWritten() {
        const name = "<b>Bold</b> & \"more\""
        const escaped = "&lt;b&gt;Bold&lt;/b&gt; &amp; &quot;more&quot;"
        DashboardTestShop.addProduct(name, 4, 10, 0, 0)
        DashboardTestShop.addCategory(name, 100)
        const page = openPage()
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading && overview.figures.productCount === 1)
        compare(overview.stockAxis.categories.map(key => key.replace(/\u200B/g, "")), [escaped])
        tryVerify(() => !page.categories.loading && page.categories.rows.length === 1)
        const slices = findChild(findChild(page, "categoryAnalysis"), "categoryChart").series(0)
        tryCompare(slices, "count", 1)
        compare(slices.at(0).label, escaped)
    }

    // Right to left, a card's number keeps to the card's leading (right) edge with its label,
    // so a card the strip shows only in part still shows it.
    function test_statCardsRightToLeft() {
        const page = openPage()
        page.LayoutMirroring.enabled = true
        page.LayoutMirroring.childrenInherit = true
        tryVerify(() => loaded.count > 0)
        const strip = page.statGrid.strip
        const fifth = findChild(strip, "statCard4")
        verify(fifth)
        for (const part of ["valueText", "labelText"]) {
            const text = findChild(fifth, part)
            compare(text.effectiveHorizontalAlignment, Text.AlignRight, part)
        }
    }

    // Right to left, the strip's origin moves with its width: after a narrowing and a widening
    // it still starts at its first card, wholly in view.
    function test_statStripStartsAtItsFirstCardAfterResize() {
        const page = openPage()
        page.LayoutMirroring.enabled = true
        page.LayoutMirroring.childrenInherit = true
        tryVerify(() => loaded.count > 0)
        const strip = page.statGrid.strip
        for (const width of [900, 1280]) {
            page.width = width
            wait(50)
            const first = findChild(strip, "statCard0")
            tryVerify(() => {
                const at = first.mapToItem(strip, 0, 0)
                return at.x >= -1 && at.x + first.width <= strip.width + 1
            }, 2000, "the first card is out of view at " + width)
        }
    }

    // A seed colour or a picture chosen with the page open: the doughnut's slices take the new
    // scheme's colours, as its legend does.
    function test_doughnutFollowsTheScheme_data() {
        return [
            { tag: "seed colour", choose: seed => AppState.applySeedColorChoice(seed) },
            { tag: "picture", choose: () => AppState.applyImageSchemeChoice(1) },
        ]
    }
    function test_doughnutFollowsTheScheme(data) {
        for (const [name, profit] of [["Dairy", 400], ["Bread", 300], ["Fruit", 200], ["Spices", 100]])
            DashboardTestShop.addCategory(name, profit)
        const page = openPage()
        const analysis = findChild(page, "categoryAnalysis")
        const doughnut = findChild(analysis, "categoryChart").series(0)
        const legend = findChild(analysis, "categoryLegend")
        tryVerify(() => doughnut.count === 4 && legend.count === 4)
        const seed = AppState.colorSelected
        const before = String(ColorScheme.primary) // a copy, not a reference to the role
        data.choose(seed === 2 ? 3 : 2)
        try {
            tryVerify(() => !Qt.colorEqual(ColorScheme.primary, before), 5000)
            waitForSteadyScheme()
            for (let i = 0; i < doughnut.count; ++i) {
                const scheme = page.categories.categoryColor(i, ColorScheme.primary,
                                                             ColorScheme.secondary, ColorScheme.tertiary)
                const marker = findChild(legend.itemAtIndex(i), "legendMarker")
                verify(Qt.colorEqual(marker.color, scheme), "legend " + i + ": " + marker.color)
                const slice = doughnut.at(i)
                verify(Qt.colorEqual(slice.color, scheme), "slice " + i + ": " + slice.color + ", not " + scheme)
                verify(Qt.colorEqual(slice.borderColor, scheme), "slice border " + i + ": " + slice.borderColor)
            }
        } finally {
            AppState.applySeedColorChoice(seed)
            waitForSteadyScheme()
        }
    }

    // The area of a date chart lies between its line and zero: its lower edge is zero under
    // every point of the line, where the balance falls below zero too.
    function test_chartAreaReachesDownToZero_data() {
        return [
            { tag: "total sales", chart: "totalSalesChart", belowZero: true },
            { tag: "sales by day", chart: "salesChart", belowZero: false },
        ]
    }
    function test_chartAreaReachesDownToZero(data) {
        DashboardTestShop.addSale(50, 100, 0, 10)
        DashboardTestShop.addInvoice(40, 300) // the balance falls to -200
        DashboardTestShop.addSale(2, 500, 0, 50) // and rises to 300
        const page = openPage()
        const chart = findChild(findChild(page, data.chart), "dateChart")
        tryVerify(() => !chart.chartData.loading && chart.area.upperSeries.count > 0)
        const upper = chart.area.upperSeries
        const lower = chart.area.lowerSeries
        verify(lower, "no lower edge: the area reaches down to the bottom of the plot")
        compare(lower.count, upper.count)
        let lowest = 0
        for (let i = 0; i < upper.count; ++i) {
            compare(lower.at(i).x, upper.at(i).x, "point " + i)
            compare(lower.at(i).y, 0, "point " + i)
            lowest = Math.min(lowest, upper.at(i).y)
        }
        compare(lowest < 0, data.belowZero)
    }

    // The sales line ends on the last day's amount: no point after it, and no border of the
    // area drawn down from it to zero.
    function test_salesLineEndsOnTheLastDay() {
        DashboardTestShop.addSale(0.1, 50, 0, 5)
        const page = openPage()
        const sales = findChild(findChild(page, "salesChart"), "dateChart")
        tryVerify(() => !sales.chartData.loading && sales.edge.count > 0)
        const edge = sales.edge
        compare(edge.count, sales.area.upperSeries.count)
        const last = edge.at(edge.count - 1)
        compare(last.y, 50)
        for (let i = 0; i < edge.count - 1; ++i)
            verify(edge.at(i).x < last.x)
        compare(new Date(last.x).getHours(), 12)
        compare(sales.area.borderColor.a, 0)
    }

    // Sales all within the hour (a shop's first day) still get times under the total-sales
    // chart.
    function test_dateLabelsWithinTheHour() {
        DashboardTestShop.addSale(0.5, 100, 0, 10)
        DashboardTestShop.addSale(0.1, 50, 0, 10)
        const page = openPage()
        const total = findChild(findChild(page, "totalSalesChart"), "dateChart")
        tryVerify(() => !total.chartData.loading)
        tryVerify(() => total.axisX.count >= 2, 3000, "no time under the total-sales chart")
        for (const label of total.axisX.categoriesLabels)
            verify(/\d\d:\d\d/.test(label), label)
    }

    function test_statStripKeepsItsPlaceOnUpdate() {
        const page = openPage()
        tryVerify(() => loaded.count > 0)
        const strip = page.statGrid.strip
        strip.positionViewAtIndex(7, ListView.End)
        const place = strip.contentX
        verify(Math.abs(place - strip.originX) > 100)
        DashboardTestShop.setTotals(100, 10, 0)
        loaded.clear()
        DashboardProvider.loadDashboard()
        tryVerify(() => loaded.count > 0 && DashboardProvider.totalSales === 100)
        compare(strip.contentX, place)
        loaded.clear()
        DashboardProvider.setNissab(5)
        tryVerify(() => loaded.count > 0)
        compare(strip.contentX, place)
    }

    // Chart texts follow a theme change: drawn once in the light theme's dark text, they would
    // stay dark on the dark background.
    function test_chartTextsFollowTheTheme() {
        const category = DashboardTestShop.addCategory("Dairy", 40)
        DashboardTestShop.addProduct("Milk", 4, 10, 5, category)
        const page = openPage()
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading && overview.stockColumns.count === 1)
        const doughnut = findChild(page, "categoryChart").series(0)
        tryVerify(() => doughnut.count === 1)
        DashboardTestShop.useDarkScheme("#ffffff")
        try {
            compare(overview.stockColumns.at(0).labelColor, Qt.color("#ffffff"))
            compare(doughnut.at(0).labelColor, Qt.color("#ffffff"))
            compare(overview.stockAxis.labelsColor, Qt.color("#ffffff"))
        } finally {
            DashboardTestShop.restoreScheme()
        }
    }

    function test_inventoryDialogOrder() {
        DashboardTestShop.addProduct("Plenty", 12, 10, 0, 0)
        DashboardTestShop.addProduct("None left", 0, 10, 0, 0)
        DashboardTestShop.addProduct("Few", 9, 10, 0, 0)
        const page = openPage()
        const overview = findChild(page, "inventoryOverview")
        tryVerify(() => !overview.figures.loading && overview.figures.productCount === 3)
        compare(findChild(findChild(overview, "lowStockTile"), "valueText").text, "2")
        page.inventoryDialog.open()
        const dialog = page.inventoryDialog
        tryCompare(dialog, "opened", true)
        tryVerify(() => !dialog.list.loading && dialog.list.count === 3)
        compare(names(dialog.list), ["None left", "Few", "Plenty"])
        dialog.close()
    }

    // "Edit" in an inventory row opens the product form on that product; a save reads the
    // figures, the stock card and the list again.
    function test_inventoryEditSavesAndReloads() {
        DashboardTestShop.addProduct("Plenty", 12, 10, 0, 0)
        DashboardTestShop.addProduct("Few", 9, 10, 0, 0)
        const page = openPage()
        const figures = page.inventoryOverview.figures
        tryVerify(() => !figures.loading && figures.lowStockCount === 1)
        const dialog = page.inventoryDialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        tryVerify(() => !dialog.list.loading && dialog.list.count === 2)
        compare(dialog.list.rowAt(1).name, "Plenty")

        mouseClick(findChild(findChild(dialog.contentItem, "inventoryRow1"), "rowMenuButton"))
        mouseClick(waitForPopupItem("editItem"))
        const quantity = waitForPopupItem("quantityField")
        compare(waitForPopupItem("nameField").text, "Plenty")
        compare(quantity.text, "12")
        // A press outside leaves the form open.
        mouseClick(testCase, 5, 5)
        verify(waitForPopupItem("nameField"))

        quantity.text = ""
        quantity.field.forceActiveFocus()
        keyClick(Qt.Key_3)
        loaded.clear()
        mouseClick(waitForPopupItem("saveButton"))
        tryVerify(() => findShown(testCase.Overlay.overlay, "nameField") === null)
        tryVerify(() => !dialog.list.loading && dialog.list.count === 2
                  && dialog.list.rowAt(0).name === "Plenty" && dialog.list.rowAt(0).quantity === 3)
        tryVerify(() => !figures.loading && figures.lowStockCount === 2)
        tryVerify(() => loaded.count > 0)
        verify(dialog.opened)
    }

    function test_salesChartGapFilling() {
        DashboardTestShop.addSale(0, 100, 0, 10)
        DashboardTestShop.addSale(0, 50, 0, 10)
        const page = openPage()
        const data = findChild(page, "salesChart").chartData
        tryVerify(() => !data.loading && data.pointCount === 4)
        compare(data.valueAt(3), 150)
        compare(data.valueAt(0), 0)
    }
}

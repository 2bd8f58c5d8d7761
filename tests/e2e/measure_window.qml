import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.EndToEnd

// What a shopkeeper sees on a real X server, measured rather than looked at: on the demo
// shop, every page, its row and card menus and the main dialogs, in English, French and
// Arabic, with the bottom bar (900 x 700), the rail (1280 x 800) and the extended rail
// (1600 x 900). Nothing that has a size of its own may collapse to nothing, no text of the
// program may be cut without an ellipsis, and no popup may reach past the window. The
// picture of each failing step goes to $KAVORLENT_SHOTS.
ShopDriver {
    id: measure
    name: "MeasureWindow"

    readonly property var pageNames: ["dashboard", "products", "suppliers", "supplier-invoices",
        "purchases", "credit", "clients", "worker-attendance", "worker-management", "cashier"]
    // The elements that have a size of their own, by name or by type.
    readonly property var sized: ["statGrid", "StatCard", "salesChart", "totalSalesChart",
        "inventoryOverview", "stockChart", "InventoryTile", "topSellingRows", "categoryBand",
        "categoryChart", "categoryLegend", "CategoryStatTile", "topCategoryTile", "ListTable",
        "WorkerDataTable", "AttendanceFigureCard", "ActiveSessionCard", "CheckoutProductTable",
        "OrderSummary", "PaymentTotalCard"]
    property string prefix
    property var findings: []

    // Layout, not warnings: other runs watch those.
    function init() {
        findings = []
    }

    function initTestCase() {
        startProgram()
        PinLock.choosePin("1234", "1234")
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function check(step) {
        wait(200)
        const found = LayoutAudit.collapsed(window.contentItem, sized)
                      .concat(LayoutAudit.cutTexts(window.contentItem))
                      .concat(LayoutAudit.popupsOutside(window.contentItem))
        if (found.length === 0)
            return
        findings = findings.concat(found.map(line => step + ": " + line))
        const folder = LayoutAudit.picturesFolder()
        if (folder !== "")
            grabImage(window.contentItem.parent ? window.contentItem.parent : window.contentItem)
                .save(folder + "/" + prefix + "-" + step + ".png")
    }

    // Opens the menu of `button`, measures it and closes it again.
    function checkMenu(button, step) {
        if (!button || !button.visible)
            return
        click(button)
        tryVerify(() => ObjectFinder.all(button, "QQuickMenu").some(menu => menu.opened),
                  2000, "the menu of " + step + " did not open")
        check(step)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !ObjectFinder.all(button, "QQuickMenu").some(menu => menu.visible))
    }

    function test_measure_data() {
        const runs = []
        for (const language of ["en", "fr", "ar"]) {
            for (const size of [[900, 700], [1280, 800], [1600, 900]])
                runs.push({ tag: language + "-" + size[0] + "x" + size[1], language: language,
                            width: size[0], height: size[1] })
        }
        return runs
    }

    function test_measure(data) {
        prefix = data.tag
        Translations.setAppLocale(data.language)
        window.width = data.width
        window.height = data.height
        wait(1200) // the navigation's reveal
        for (let i = 0; i < pageNames.length; ++i) {
            const page = showPage(i)
            if (i === 0) {
                chartsSettled(page)
                // The doughnut is drawn with its slices.
                const chart = find(page, "categoryChart")
                if (!chart || chart.count < 1 || chart.series(0).count < 1)
                    findings = findings.concat(["dashboard: the category doughnut has no slices"])
            }
            check(pageNames[i])
            const rowMenu = find(page, "rowMenuButton")
            checkMenu(rowMenu, pageNames[i] + "-row-menu")
            if (i === 0)
                checkMenu(find(find(page, "topSellingSection"), "menuButton"), "dashboard-card-menu")
        }
        checkMenu(find(window.contentItem, "workersMenuButton"), "workers-menu")
        tourDialogs(check)
        verify(findings.length === 0, "\n" + findings.join("\n"))
    }
}

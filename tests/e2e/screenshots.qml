import QtCore
import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.Sales

// Not a test: scripts/screenshots runs this on the demo shop to draw every page and the
// main dialogs in light and dark, English, French and Arabic, with the extended rail
// (1600 x 900), the rail (1280 x 800) and the bottom bar (900 x 700), into ~/screenshots of
// the run's temporary home.
ShopDriver {
    id: shots
    name: "Screenshots"

    readonly property string folder: String(StandardPaths.writableLocation(StandardPaths.HomeLocation))
                                     .replace("file://", "") + "/screenshots"
    readonly property var pageNames: ["dashboard", "products", "suppliers", "supplier-invoices",
        "purchases", "credit", "clients", "worker-attendance", "worker-management", "cashier"]
    property string prefix

    // Pictures, not checks: a warning does not stop them.
    function init() {}

    function initTestCase() {
        startProgram()
        PinLock.choosePin("1234", "1234")
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function shoot(name) {
        wait(400)
        settle(window.contentItem)
        const image = grabImage(window.contentItem.parent ? window.contentItem.parent : window.contentItem)
        image.save(folder + "/" + prefix + "-" + name + ".png")
    }

    function test_shootEverything_data() {
        const runs = []
        for (const language of ["en", "fr", "ar"]) {
            for (const light of [true, false]) {
                for (const size of [[1600, 900], [1280, 800], [900, 700]]) {
                    runs.push({ tag: language + "-" + (light ? "light" : "dark") + "-" + size[0] + "x" + size[1],
                                language: language, light: light, width: size[0], height: size[1] })
                }
            }
        }
        return runs
    }

    function test_shootEverything(data) {
        prefix = data.tag
        Translations.setAppLocale(data.language)
        AppState.applyBrightnessChoice(data.light)
        window.width = data.width
        window.height = data.height
        wait(1200) // the theme's blend and the navigation's reveal
        for (let i = 0; i < pageNames.length; ++i) {
            const page = showPage(i)
            if (i === 0)
                chartsSettled(page)
            shoot(String(i).padStart(2, "0") + "-" + pageNames[i])
        }
        tourDialogs(shoot)
    }
}

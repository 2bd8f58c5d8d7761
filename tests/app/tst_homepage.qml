import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.App
import Kavorlent.Common
import Kavorlent.AppTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "HomePage"
    width: 1600
    height: 900
    visible: true

    Component {
        id: homeComponent
        HomePage {
            height: testCase.height
        }
    }

    function init() {
        failOnWarning(/.?/)
        ShellTestShop.reset()
    }

    // A home frame of the given width, its reminder dismissed; its navigation folds in a
    // tenth of the program's time, so that the tests do not wait the runs out.
    function createHome(width, properties) {
        const home = createTemporaryObject(homeComponent, testCase,
                                           Object.assign({ width: width }, properties || {}))
        verify(home)
        home.reveal.duration = 100
        tryCompare(home.reminder, "opened", true)
        home.reminder.close()
        tryCompare(home.reminder, "visible", false)
        return home
    }

    function test_breakpoints_data() {
        return [
            { tag: "1000", width: 1000, rail: false, extended: false, title: true },
            { tag: "1001", width: 1001, rail: true, extended: false, title: false },
            { tag: "1500", width: 1500, rail: true, extended: false, title: false },
            { tag: "1501", width: 1501, rail: true, extended: true, title: false }
        ]
    }

    function test_breakpoints(data) {
        const home = createTemporaryObject(homeComponent, testCase, { width: data.width })
        // The first frame shows the right navigation at once, without the folding animation.
        verify(home.reveal.revealPrimed)
        verify(!home.reveal.running)
        compare(home.reveal.value, data.rail ? 1 : 0)
        compare(findChild(home, "railReveal").visible, data.rail)
        compare(findChild(home, "barReveal").visible, !data.rail)
        compare(findChild(home, "navigationRail").extended, data.extended)
        compare(home.wideLayout, data.extended)
        compare(findChild(home, "appBarTitle").visible, data.title)
        compare(findChild(home, "animatedProductTitle") !== null, data.extended)
    }

    function test_destinationSurvivesALayoutSwitch() {
        const home = createHome(800)
        const bar = findChild(home, "navigationBar")
        mouseClick(findChild(bar, "destination5")) // "Credit"
        compare(home.pageIndex, 5)
        compare(bar.currentIndex, 5)

        home.width = 1200
        verify(home.reveal.running) // later width changes animate
        tryCompare(home.reveal, "value", 1, 2000)
        compare(findChild(home, "navigationRail").currentIndex, 5)
        compare(home.pageIndex, 5)

        home.width = 800
        tryCompare(home.reveal, "value", 0, 2000)
        compare(bar.currentIndex, 5)
    }

    function test_choosingADestinationReplacesThePage() {
        const home = createHome(1200)
        const loader = findChild(home, "pageLoader")
        const first = loader.item
        mouseClick(findChild(findChild(home, "navigationRail"), "destination0"))
        compare(loader.item, first) // the page shown: nothing changes
        mouseClick(findChild(home, "workersMenuButton"))
        const menu = findChild(home, "workersMenu")
        tryCompare(menu, "opened", true)
        menu.itemAt(2).triggered()
        compare(home.pageIndex, 9)
        verify(loader.item !== first)
        mouseClick(findChild(findChild(home, "navigationRail"), "destination6"))
        compare(home.pageIndex, 6)
    }

    function test_workerPagesFromTheWorkersMenu() {
        const home = createHome(1200)
        mouseClick(findChild(home, "workersMenuButton"))
        const menu = findChild(home, "workersMenu")
        tryCompare(menu, "opened", true)
        compare(menu.count, 3)
        menu.itemAt(1).triggered()
        compare(home.pageIndex, 8)
        // No destination stands for a worker page.
        compare(findChild(home, "navigationRail").currentIndex, -1)
        compare(findChild(home, "navigationBar").currentIndex, -1)
    }

    function test_reminderAfterTheFirstFrameWithTheShopReloaded() {
        ShellTestShop.addShop("Corner Shop", "Main Street", "0555")
        const home = createTemporaryObject(homeComponent, testCase, { width: 1200 })
        tryCompare(home.reminder, "opened", true)
        verify(home.reminderShown)
        compare(StoreInfoProvider.storeName, "Corner Shop")
        // A click outside closes it; it has no button.
        mouseClick(testCase, 5, 5)
        tryCompare(home.reminder, "visible", false)
    }

    function test_seedMenuDisablesTheColourInForce() {
        let chosen = []
        const home = createHome(1200, {
            colorSelected: 3,
            schemeSource: AppState.ColorSeed,
            applySeedColorChoice: index => chosen.push(index)
        })
        mouseClick(findChild(home, "seedColorMenuButton"))
        const menu = findChild(home, "seedColorMenu")
        tryCompare(menu, "opened", true)
        compare(menu.count, 9)
        for (let i = 0; i < 9; ++i)
            compare(menu.itemAt(i).enabled, i !== 3)
        menu.itemAt(8).triggered()
        compare(chosen, [8])

        // After a picture was chosen every seed can be chosen.
        home.schemeSource = AppState.Image
        for (let i = 0; i < 9; ++i)
            verify(menu.itemAt(i).enabled)
    }

    function test_imageMenuDisablesThePictureInForce() {
        const home = createHome(1200, { selectedImage: 2, schemeSource: AppState.Image })
        mouseClick(findChild(home, "imageSchemeMenuButton"))
        const menu = findChild(home, "imageSchemeMenu")
        tryCompare(menu, "opened", true)
        compare(menu.count, 6)
        for (let i = 0; i < 6; ++i)
            compare(menu.itemAt(i).enabled, i !== 2)
        menu.close()
        home.schemeSource = AppState.ColorSeed
        for (let i = 0; i < 6; ++i)
            verify(menu.itemAt(i).enabled)
    }

    function test_themeModeTurnsAwayFromTheThemeInUse() {
        let asked = []
        const home = createHome(1200, { applyBrightnessChoice: light => asked.push(light) })
        mouseClick(findChild(home, "themeModeButton"))
        compare(asked, [ColorScheme.dark])
    }

    // No control opens the sample drawer: a drag from the window's end edge does, and
    // choosing an entry only highlights it.
    function test_sampleDrawerOpensByDraggingFromTheEndEdge() {
        const home = createHome(1200)
        const drawer = findChild(home, "sampleDrawer")
        compare(drawer.position, 0)
        const y = testCase.height / 2
        mousePress(testCase, testCase.width - 1, y)
        for (let x = testCase.width - 20; x >= testCase.width - 340; x -= 20)
            mouseMove(testCase, x, y)
        mouseRelease(testCase, testCase.width - 340, y)
        tryCompare(drawer, "opened", true)
        compare(drawer.selectedIndex, 0)

        const trash = findChild(drawer.contentItem, "drawerEntry_Trash")
        mouseClick(trash)
        compare(drawer.selectedIndex, 3)
        verify(drawer.opened)
        compare(home.pageIndex, 0)
        drawer.close()
        tryCompare(drawer, "position", 0)
    }

    // A language change on any page, then a resize, as a shopkeeper does: every item a
    // layout holds must outlive the change (destroyed ones crashed the next layout pass).
    function test_languageChangeOnEveryPageThenResize() {
        const home = createHome(1280)
        const start = Translations.language
        for (let page = 0; page < 10; ++page) {
            home.selectPage(page)
            const loader = findChild(home, "pageLoader")
            tryVerify(() => loader.item !== null)
            const rail = findChild(home, "navigationRail")
            const before = findChild(rail, "destination1")
            mouseClick(findChild(home, "languageButton"))
            // The destinations are retranslated in place, not made anew.
            compare(findChild(rail, "destination1"), before)
            home.width = page % 2 === 0 ? 900 : 1280
            wait(50)
            home.width = page % 2 === 0 ? 1280 : 1100
            tryCompare(home.reveal, "running", false, 3000)
            verify(findChild(home, "railReveal").visible)
        }
        Translations.setAppLocale(start)
    }

    // The compact rail gives each label two lines rather than cutting it.
    function test_railLabelsAreWhole_data() {
        return [{ tag: "en", language: "en" }, { tag: "fr", language: "fr" }, { tag: "ar", language: "ar" }]
    }

    function test_railLabelsAreWhole(data) {
        const start = Translations.language
        Translations.setAppLocale(data.language)
        const home = createHome(1280)
        const rail = findChild(home, "navigationRail")
        for (let i = 0; i < 7; ++i) {
            const label = findWhere(findChild(rail, "destination" + i),
                                    c => c.text !== undefined && c.truncated !== undefined && c.visible)
            verify(label, "no label on destination " + i)
            verify(!label.truncated, data.language + ": \"" + label.text + "\" is cut")
        }
        Translations.setAppLocale(start)
    }

    function test_relativeTimeFollowsTheLanguage() {
        createHome(1200)
        compare(RelativeTime.language, Translations.language)
    }
}

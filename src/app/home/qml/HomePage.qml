import QtQuick
import QtQuick.Controls
import Kavorlent.App
import Kavorlent.Common

// The one window's content: the app bar, the navigation that adapts to the window's width
// (bottom bar up to 1000, rail above, extended rail with the title above 1500) and the page.
Item {
    id: home

    // Handed down by the root.
    property int colorSelected: 7
    property int selectedImage: 0
    property int schemeSource: AppState.ColorSeed
    property var applyBrightnessChoice: function (light) {}
    property var applySeedColorChoice: function (index) {}
    property var applyImageSchemeChoice: function (index) {}

    property int pageIndex: 0
    readonly property alias wideLayout: reveal.wideLayout
    readonly property alias reveal: reveal
    readonly property alias reminder: reminder
    readonly property alias storeSettings: storeSettings
    property bool reminderShown: false

    readonly property var navigationDestinations: [
        { label: qsTr("Dashboard"), icon: "dashboard" },
        { label: qsTr("Products"), icon: "inventory" },
        { label: qsTr("Supplier"), icon: "supplier" },
        { label: qsTr("Supplier Invoice"), icon: "invoice" },
        { label: qsTr("Purchases"), icon: "purchases" },
        { label: qsTr("Credit"), icon: "credit" },
        { label: qsTr("Clients"), icon: "clients" }
    ]
    // The destination of the page shown; none for the worker pages.
    readonly property int destinationIndex: pageIndex < navigationDestinations.length ? pageIndex : -1

    function selectPage(index) {
        if (index !== pageIndex)
            pageIndex = index
    }

    function showStoreSettingsDialog() {
        storeSettings.open()
    }

    // Run once, after the first frame is on screen: reload the shop record, then remind.
    function showReminder() {
        if (reminderShown)
            return
        reminderShown = true
        StoreInfoProvider.loadStoreInfo()
        reminder.open()
    }

    onWidthChanged: reveal.checkWidth(width)
    Component.onCompleted: reveal.checkWidth(width)

    // Relative times follow the user-interface language.
    Binding {
        target: RelativeTime
        property: "language"
        value: Translations.language
    }

    Connections {
        target: home.Window.window
        enabled: !home.reminderShown
        function onFrameSwapped() { Qt.callLater(home.showReminder) }
    }

    RevealController {
        id: reveal
    }

    PageTable {
        id: pageTable
    }

    ResponsiveNavigationFrame {
        anchors.fill: parent
        reveal: reveal

        appBar: HomeAppBar {
            showTitle: home.width <= 1000
            colorSelected: home.colorSelected
            selectedImage: home.selectedImage
            schemeSource: home.schemeSource
            applyBrightnessChoice: home.applyBrightnessChoice
            applySeedColorChoice: home.applySeedColorChoice
            applyImageSchemeChoice: home.applyImageSchemeChoice
            pageIndex: home.pageIndex
            onStoreSettingsRequested: home.showStoreSettingsDialog()
            onPageChosen: index => home.selectPage(index)
        }

        rail: NavigationRail {
            objectName: "navigationRail"
            destinations: home.navigationDestinations
            currentIndex: home.destinationIndex
            extended: reveal.wideLayout
            header: home.width > 1500 ? productTitle : null
            onDestinationChosen: index => home.selectPage(index)
        }

        bottomBar: NavigationBar {
            objectName: "navigationBar"
            destinations: home.navigationDestinations
            currentIndex: home.destinationIndex
            onDestinationChosen: index => home.selectPage(index)
        }

        page: Loader {
            objectName: "pageLoader"
            sourceComponent: pageTable.pageForScreen(home.pageIndex)
        }
    }

    Component {
        id: productTitle
        AnimatedProductTitle {
            objectName: "animatedProductTitle"
        }
    }

    CharityReminderDialog {
        id: reminder
        objectName: "charityReminder"
    }

    StoreSettingsDialog {
        id: storeSettings
        objectName: "storeSettings"
    }

    ShortMessageBar {}
}

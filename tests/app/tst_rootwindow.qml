import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kavorlent.App
import Kavorlent.Common

// The root window: the language's direction over the whole window and the theme
// handed to the Material controls.
TestCase {
    name: "RootWindow"
    when: windowShown

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: errorComponent
        StartupErrorWindow {}
    }

    // Something laid out from the leading edge, as every row of the pages is.
    Component {
        id: leadingComponent
        Item {
            width: 40
            height: 10
            anchors.left: parent.left
        }
    }

    Component {
        id: popupComponent
        Popup {
            width: 200
            height: 100
            padding: 0
            property alias leading: leading
            Item {
                id: leading
                width: 40
                height: 10
                anchors.left: parent.left
            }
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function cleanup() {
        Translations.setAppLocale("en")
        AppState.applyBrightnessChoice(true)
    }

    function test_arabicMirrorsWindowAndPopups() {
        Translations.setAppLocale("en")
        const window = createTemporaryObject(mainComponent, null)
        const leading = leadingComponent.createObject(window.contentItem)
        const popup = popupComponent.createObject(window.contentItem)
        popup.open()
        tryCompare(popup, "opened", true)
        compare(leading.x, 0)
        compare(popup.leading.x, 0)

        Translations.setAppLocale("ar")
        verify(Translations.rightToLeft)
        compare(leading.x, window.contentItem.width - leading.width)
        compare(popup.leading.x, popup.width - popup.leading.width)

        Translations.setAppLocale("fr")
        compare(leading.x, 0)
        compare(popup.leading.x, 0)
    }

    function test_materialFollowsTheScheme() {
        const window = createTemporaryObject(mainComponent, null)
        AppState.applyBrightnessChoice(false)
        tryCompare(window.Material, "theme", Material.Dark)
        verify(ColorScheme.dark)
        compare(window.Material.foreground, Qt.color("#FFFFFF"))

        AppState.applySeedColorChoice(8)
        compare(AppState.colorSelected, 8)
        // The colours blend over a moment: wait for its end, however slow the machine.
        tryVerify(() => Qt.colorEqual(window.Material.primary, ColorScheme.primary))
        tryVerify(() => Qt.colorEqual(window.Material.background, ColorScheme.surface))
        // A dark surface under light text.
        tryVerify(() => ColorScheme.surface.hslLightness < 0.2)

        AppState.applyBrightnessChoice(true)
        tryCompare(window.Material, "theme", Material.Light)
        tryVerify(() => ColorScheme.surface.hslLightness > 0.9)
        tryVerify(() => Qt.colorEqual(window.Material.foreground, ColorScheme.onSurface))
    }

    // A start that cannot open the shop's data says why and offers a way out.
    function test_startupErrorShowsTheReason() {
        const window = createTemporaryObject(errorComponent, null, {errorText: "disk is full"})
        verify(window)
        const reason = findChild(window.contentItem, "startupError")
        verify(reason.text.indexOf("disk is full") >= 0)
        const close = findChild(window.contentItem, "closeButton")
        verify(close.visible && close.enabled)
    }
}

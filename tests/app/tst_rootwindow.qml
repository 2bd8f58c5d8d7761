import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kavorlent.App
import Kavorlent.AppTesting
import Kavorlent.Common
import "../support"

// The root window: the language's direction over the whole window and the theme
// handed to the Material controls.
KavorlentTestCase {
    name: "RootWindow"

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
        ShellTestShop.setPreferencesWritable(true)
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

    Component {
        id: primaryComponent
        PrimaryButton {
            x: 20
            y: 20
            width: 240
            text: "MMMMMM"
            font.pixelSize: 24
        }
    }

    Component {
        id: dialogComponent
        Dialog {
            modal: true
            width: 200
            height: 100
        }
    }

    // Under every renderer, the software one included, a primary button draws its filling and
    // its white text reads on it; a modal popup darkens the page in both themes.
    function test_primaryButtonsAndDimmingAreReadable() {
        const window = createTemporaryObject(mainComponent, null)
        for (const light of [true, false]) {
            AppState.applyBrightnessChoice(light)
            tryVerify(() => ColorScheme.dark === !light)
            tryVerify(() => light ? ColorScheme.surface.hslLightness > 0.9 : ColorScheme.surface.hslLightness < 0.2)
            const button = createTemporaryObject(primaryComponent, window.contentItem)
            // The filling is drawn without the shadow layer (which draws nothing under the
            // software renderer), and the white text reads on it.
            verify(!button.background.layer.enabled)
            // Once the colours' blend is over.
            tryVerify(() => ColorScheme.contrastRatio(button.background.color, button.contentItem.color) >= 4.5,
                      5000, "text " + button.contentItem.color + " on " + button.background.color)

            const dialog = createTemporaryObject(dialogComponent, window.contentItem)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const dims = findAll(window.Overlay.overlay, "modalDim").filter(d => d.visible)
            verify(dims.length > 0)
            const dim = dims[dims.length - 1].color
            const surface = ColorScheme.surface
            const dimmed = Qt.rgba(surface.r * (1 - dim.a) + dim.r * dim.a, surface.g * (1 - dim.a) + dim.g * dim.a,
                                   surface.b * (1 - dim.a) + dim.b * dim.a, 1)
            verify(dimmed.hslLightness < surface.hslLightness, "the page behind is darkened")
            // The dialog's surface is drawn under its text, whichever renderer draws it.
            if (dialog.background.GraphicsInfo.api === GraphicsInfo.Software)
                verify(!dialog.background.layer.enabled)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }
    }

    // On a full disk a language or theme chosen from the app bar is shown, and the short
    // message says, in the language now in use, that it lasts only until the program closes.
    function test_choicesThePreferencesRefuseAreSaid() {
        Translations.setAppLocale("en")
        AppState.applySeedColorChoice(3)
        AppState.applyBrightnessChoice(true)
        const window = createTemporaryObject(mainComponent, null)
        const languageButton = findChild(window.contentItem, "languageButton")
        const themeButton = findChild(window.contentItem, "themeModeButton")
        const seedButton = findChild(window.contentItem, "seedColorMenuButton")
        verify(languageButton && themeButton && seedButton)
        ShortMessage.hide()
        if (!ShellTestShop.setPreferencesWritable(false))
            skip("this system cannot stop a file from growing")
        ignoreWarning(/could not save the language/)
        mouseClick(languageButton)
        ignoreWarning(/could not save preference "themeMode"/)
        const languageShown = ShortMessage.shown
        const languageText = ShortMessage.text
        ShortMessage.hide()
        mouseClick(themeButton)
        const themeShown = ShortMessage.shown
        const themeText = ShortMessage.text
        ShortMessage.hide()
        mouseClick(seedButton)
        const menu = findChild(seedButton, "seedColorMenu")
        tryCompare(menu, "opened", true)
        ignoreWarning(/could not save preference "colorSelected"/)
        menu.itemAt(8).triggered()
        ShellTestShop.setPreferencesWritable(true)

        compare(Translations.language, "fr")
        verify(languageShown)
        compare(languageText, "La langue n'a pas pu être enregistrée dans les préférences : "
                              + "elle ne tient que jusqu'à la fermeture du programme")
        verify(themeShown)
        compare(themeText, "Le thème n'a pas pu être enregistré dans les préférences : "
                           + "il ne tient que jusqu'à la fermeture du programme")
        verify(ColorScheme.dark)
        compare(AppState.colorSelected, 8)
        verify(ShortMessage.shown)
        compare(ShortMessage.text, themeText)
        // The message is the bar's at the bottom of the window.
        const bar = findWhere(window.Overlay.overlay, c => c.text === themeText && c.visible)
        verify(bar, "no message on screen")
        compare(ShellTestShop.preference("locale"), "en")
        compare(String(ShellTestShop.preference("themeMode")), "true")
        compare(String(ShellTestShop.preference("colorSelected")), "3")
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

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavorlent.Common
import Kavorlent.App

// The root of the program: the theme and the language direction of the whole
// window, around the home frame.
ApplicationWindow {
    id: window

    width: 1280
    height: 800
    visible: true
    title: "Kavorlent"
    font.family: "Poppins"

    // Arabic lays out everything right to left, popups included.
    LayoutMirroring.enabled: Translations.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The scheme in force reaches the Material controls from here; ColorScheme
    // blends from the old scheme to the new one when the choice changes.
    Material.theme: ColorScheme.dark ? Material.Dark : Material.Light
    Material.primary: ColorScheme.primary
    Material.accent: ColorScheme.primary
    Material.background: ColorScheme.surface
    Material.foreground: ColorScheme.dark ? "#FFFFFF" : ColorScheme.onSurface

    // Damage that the check of the shop's file found after the first frame, or why the check
    // could not be carried out (storeUnchecked): said at once, since from then on nothing
    // more can be saved.
    property string storeDamage: ""
    property bool storeUnchecked: false

    Component.onCompleted: AppState.loadThemePreferences()

    PopupLook {}

    // Rows laid out for the old direction are laid out again for the new one.
    Connections {
        target: Translations
        function onLanguageChanged() { LayoutRefresh.relayout(window) }
    }
    // A choice the preferences file did not take is shown all the same, for this run: say
    // that the next start comes back to the saved one.
    Connections {
        target: Translations
        function onLanguageNotSaved() {
            ShortMessage.show(qsTr("The language could not be saved in the preferences: it holds only until the program is closed"))
        }
    }
    Connections {
        target: AppState
        function onChoiceNotSaved() {
            ShortMessage.show(qsTr("The theme could not be saved in the preferences: it holds only until the program is closed"))
        }
    }
    // A popup takes the window's direction only once it is shown, after its rows were laid out.
    Connections {
        target: window.Overlay.overlay
        enabled: Translations.rightToLeft
        function onChildrenChanged() { Qt.callLater(LayoutRefresh.relayout, window) }
    }

    Dialog {
        objectName: "storeDamageDialog"
        anchors.centerIn: parent
        width: Math.min(560, window.width - 2 * Units.spacingLarger)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: window.storeDamage !== ""
        title: window.storeUnchecked ? qsTr("The shop's data could not be checked")
                                     : qsTr("The shop's data is damaged")
        // A button of our own: the standard one's text is not translated.
        footer: DialogButtonBox {
            Button {
                objectName: "storeDamageClose"
                text: qsTr("Close")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }

        Label {
            textFormat: Text.PlainText
            objectName: "storeDamageText"
            width: parent.width
            wrapMode: Text.Wrap
            // The store's words are isolated, so that in Arabic their closing punctuation
            // stays at their end.
            text: qsTr("Error: ") + "\u2068" + window.storeDamage + "\u2069"
            color: ColorScheme.error
        }
    }

    HomePage {
        anchors.fill: parent
        colorSelected: AppState.colorSelected
        selectedImage: AppState.selectedImage
        schemeSource: AppState.schemeSource
        applyBrightnessChoice: light => AppState.applyBrightnessChoice(light)
        applySeedColorChoice: index => AppState.applySeedColorChoice(index)
        applyImageSchemeChoice: index => AppState.applyImageSchemeChoice(index)
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.App
import Kavorlent.Common

// The app bar: the title while there is no rail title (windows up to 1000 wide), then the
// lock, the language switch, the store settings, the theme controls and the worker pages.
ToolBar {
    id: bar

    property bool showTitle: true
    property int colorSelected: 0
    property int selectedImage: 0
    property int schemeSource: AppState.ColorSeed
    property var applyBrightnessChoice: function (light) {}
    property var applySeedColorChoice: function (index) {}
    property var applyImageSchemeChoice: function (index) {}
    property int pageIndex: 0

    signal storeSettingsRequested()
    signal pageChosen(int index)

    implicitHeight: 64
    // The Material tool bar is primary-coloured; ours is the surface, so its buttons use its ink.
    Material.foreground: ColorScheme.onSurfaceVariant
    background: Rectangle {
        color: ColorScheme.surface
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Units.spacingLarge
        anchors.rightMargin: Units.spacingRegular
        spacing: 0

        Label {
            textFormat: Text.PlainText
            objectName: "appBarTitle"
            visible: bar.showTitle
            text: qsTr("Kavorlent")
            font.pixelSize: Units.fontTitle
            font.weight: 600
            color: ColorScheme.onSurface
        }
        Item { Layout.fillWidth: true }

        LockContentButton {
            objectName: "lockContentButton"
        }
        ToolButton {
            objectName: "languageButton"
            icon.source: Icons.url("language")
            Accessible.name: Translations.language
            onClicked: Translations.toggleLanguage()
        }
        ToolButton {
            objectName: "storeSettingsButton"
            icon.source: Icons.url("store")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Store Settings")
            Accessible.name: qsTr("Store Settings")
            onClicked: bar.storeSettingsRequested()
        }
        ThemeModeButton {
            objectName: "themeModeButton"
            applyBrightnessChoice: bar.applyBrightnessChoice
        }
        SeedColorMenuButton {
            objectName: "seedColorMenuButton"
            colorSelected: bar.colorSelected
            schemeSource: bar.schemeSource
            applySeedColorChoice: bar.applySeedColorChoice
        }
        ImageSchemeMenuButton {
            objectName: "imageSchemeMenuButton"
            selectedImage: bar.selectedImage
            schemeSource: bar.schemeSource
            applyImageSchemeChoice: bar.applyImageSchemeChoice
        }
        WorkersMenuButton {
            objectName: "workersMenuButton"
            pageIndex: bar.pageIndex
            onPageChosen: index => bar.pageChosen(index)
        }
    }
}

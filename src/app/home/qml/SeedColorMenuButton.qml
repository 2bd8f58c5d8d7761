import QtQuick
import QtQuick.Controls
import Kavorlent.App
import Kavorlent.Common

// The menu of the nine seed colours; the one in force (in seed mode) is marked and disabled.
ToolButton {
    id: button

    property int colorSelected: 0
    property int schemeSource: AppState.ColorSeed
    property var applySeedColorChoice: function (index) {}

    icon.source: Icons.url("palette")
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: qsTr(" Select a seed color")
    Accessible.name: qsTr(" Select a seed color")
    onClicked: menu.open()

    ButtonMenu {
        id: menu
        objectName: "seedColorMenu"

        Repeater {
            model: AppState.seedLabels

            MenuItem {
                required property string modelData
                required property int index
                readonly property bool current: button.schemeSource === AppState.ColorSeed
                                                && index === button.colorSelected
                implicitHeight: 48
                text: modelData
                enabled: !current
                icon.source: Icons.url(current ? "check_circle" : "circle")
                icon.color: AppState.seedColors[index]
                onTriggered: button.applySeedColorChoice(index)
            }
        }
    }
}

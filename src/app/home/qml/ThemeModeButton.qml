import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// Turns the window light when the theme in use is dark, and dark when it is light.
ToolButton {
    property var applyBrightnessChoice: function (light) {}
    readonly property bool dark: ColorScheme.dark

    icon.source: Icons.url(dark ? "light_mode" : "dark_mode")
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Toggle brightness")
    Accessible.name: qsTr("Toggle brightness")
    onClicked: applyBrightnessChoice(dark)
}

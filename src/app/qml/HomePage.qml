import QtQuick
import QtQuick.Controls

// The one window's content: the app bar, the adaptive navigation and the page shown.
Item {
    id: home

    // Handed down by the root.
    property int colorSelected: 7
    property int selectedImage: 0
    property int schemeSource: 0
    property var applyBrightnessChoice: function (light) {}
    property var applySeedColorChoice: function (index) {}
    property var applyImageSchemeChoice: function (index) {}
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavorlent.Common

// The main action of a form or page: white text on a filling dark enough to read it in both
// themes (the primary colour in light, its deeper container tone in dark). The filling is drawn
// without the style's shadow layer, which the software renderer cannot draw: it would leave
// the white text on the page itself.
Button {
    id: control

    highlighted: true
    Material.accent: ColorScheme.dark ? ColorScheme.primaryContainer : ColorScheme.primary

    Binding {
        target: control.background ? control.background.layer : null
        property: "enabled"
        value: false
    }
}

import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// The search field of the list pages: 400 by 35, rounded, a search icon in front.
// Pages search on submitted(); the credit page also on every edit.
TextField {
    id: field

    signal submitted(string text)

    implicitWidth: 400
    implicitHeight: 35
    leftPadding: LayoutMirroring.enabled ? 12 : 40
    rightPadding: LayoutMirroring.enabled ? 40 : 12
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    placeholderText: qsTr("Search")
    placeholderTextColor: ColorScheme.onSurfaceVariant
    color: ColorScheme.onSurface
    selectByMouse: true
    onAccepted: submitted(text)

    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? ColorScheme.primary : ColorScheme.outline

        ThemedIcon {
            x: field.LayoutMirroring.enabled ? parent.width - width - 12 : 12
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.App

// Shown instead of the home frame when the shop's data cannot be opened, so a
// failed start is never a silent exit or an empty window.
ApplicationWindow {
    id: window

    required property string errorText

    width: 560
    height: 280
    visible: true
    title: "Kavorlent"
    font.family: "Poppins"

    LayoutMirroring.enabled: Translations.rightToLeft
    LayoutMirroring.childrenInherit: true
    Material.theme: Material.Light
    Material.primary: ColorScheme.primary
    Material.accent: ColorScheme.primary

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Units.spacingLarger
        spacing: Units.spacingLarge

        Label {
            textFormat: Text.PlainText
            text: "Kavorlent"
            font.pixelSize: Units.fontTitleLarge
            font.weight: Font.DemiBold
        }
        Label {
            textFormat: Text.PlainText
            objectName: "startupError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            wrapMode: Text.Wrap
            text: qsTr("Error: ") + window.errorText
            color: ColorScheme.error
        }
        PrimaryButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Close")
            onClicked: Qt.quit()
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kavorlent.App
import Kavorlent.Common

// The menu of the six sample pictures a scheme can be taken from; the one in force (in picture
// mode) is disabled.
ToolButton {
    id: button

    property int selectedImage: 0
    property int schemeSource: AppState.ColorSeed
    property var applyImageSchemeChoice: function (index) {}

    icon.source: Icons.url("image")
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: qsTr("Select a color extraction image")
    Accessible.name: qsTr("Select a color extraction image")
    onClicked: menu.open()

    ButtonMenu {
        id: menu
        objectName: "imageSchemeMenu"

        Repeater {
            model: AppState.imageLabels

            MenuItem {
                id: entry
                required property string modelData
                required property int index
                implicitHeight: 48
                text: modelData
                enabled: !(button.schemeSource === AppState.Image && index === button.selectedImage)
                onTriggered: button.applyImageSchemeChoice(index)

                contentItem: RowLayout {
                    spacing: Units.spacingMedium
                    opacity: entry.enabled ? 1 : 0.5
                    Image {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 36
                        source: AppState.imageSources[entry.index]
                        sourceSize.width: 96
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        layer.enabled: true
                        layer.effect: OpacityMask {
                            maskSource: Rectangle {
                                width: 48
                                height: 36
                                radius: 8
                            }
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: entry.text
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}

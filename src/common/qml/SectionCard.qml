import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kavorlent.Common

// The titled, raised card of the dashboard and the products screen: a heading row (bar, icon,
// title, optional menu) over the content. Pressing the card anywhere else emits tapped().
Item {
    id: card

    property string title
    property string icon
    // Entries of the card's menu: texts, or objects { text, value }. Null: the card has no menu.
    property var menuItems: null
    default property alias content: body.data

    // The chosen entry's value (its index when it has none).
    signal menuSelected(var value)
    signal tapped()

    implicitWidth: layout.implicitWidth + 24
    implicitHeight: layout.implicitHeight + 24

    RectangularGlow {
        anchors.fill: surface
        anchors.topMargin: Units.spacingHairline
        glowRadius: 3
        spread: 0.1
        cornerRadius: surface.radius + glowRadius
        color: ColorScheme.alpha(ColorScheme.shadow, 0.18)
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 8
        color: Qt.tint(ColorScheme.surface, ColorScheme.alpha(ColorScheme.surfaceTint, 0.05))
        // The shadow does not show on a dark page: a thin edge keeps the card apart from it.
        border.width: 1
        border.color: ColorScheme.outlineVariant
    }

    TapHandler {
        onTapped: card.tapped()
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: Units.spacingMedium
        spacing: Units.spacingRegular

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular

            Rectangle {
                implicitWidth: 4
                implicitHeight: 28
                radius: 2
                color: ColorScheme.primary
            }
            ThemedIcon {
                name: card.icon
                size: 32
                color: ColorScheme.primary
                visible: card.icon !== ""
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: Units.fontTitleLarge
                wrapMode: Text.Wrap
                clip: true
                color: ColorScheme.onSurface
            }
            ToolButton {
                id: menuButton
                objectName: "menuButton"
                visible: card.menuItems !== null
                icon.source: Icons.url("more_vert")
                onClicked: menu.open()

                ButtonMenu {
                    id: menu
                    objectName: "cardMenu"
                }
                Instantiator {
                    // By count: a language change retranslates the entries instead of
                    // rebuilding them.
                    model: card.menuItems ? card.menuItems.length : 0
                    delegate: MenuItem {
                        required property int index
                        readonly property var modelData: card.menuItems[index]
                        text: typeof modelData === "object" ? modelData.text : modelData
                        onTriggered: card.menuSelected(typeof modelData === "object"
                                                       && modelData.value !== undefined
                                                       ? modelData.value : index)
                    }
                    onObjectAdded: (index, object) => menu.insertItem(index, object)
                    // The Instantiator destroys its own objects: take, do not remove.
                    onObjectRemoved: (index, object) => {
                        for (let i = 0; i < menu.count; ++i) {
                            if (menu.itemAt(i) === object) {
                                menu.takeItem(i)
                                return
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
}

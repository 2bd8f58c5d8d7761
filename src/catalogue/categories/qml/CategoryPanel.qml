import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Category" tab of the products page: adds a category by name (Enter), lists every
// category with the most profitable first, and deletes one with its bin button.
Item {
    id: panel

    readonly property Item window: Overlay.overlay
    readonly property alias categories: categoryList
    readonly property alias nameField: nameField
    readonly property alias deleteGuard: deleteGuard

    // Set once a category is stored and the field emptied, until the field changes: an Enter
    // then is the second press of a double press (at once or once the list is read again),
    // not an empty name typed on purpose.
    property bool justAdded: false

    function addCategory() {
        if (justAdded || categoryList.readState === CategoryListModel.Pending)
            return
        if (categoryList.addCategory(nameField.text) === RecordSaver.Saved) {
            nameField.text = ""
            justAdded = true
        } else {
            // The name stays in the field, ready to be added once the store takes it.
            ShortMessage.show(qsTr("Error: ") + categoryList.lastError)
        }
    }

    function deleteCategory(id) {
        deleteGuard.runOnRow(() => {
            if (categoryList.deleteCategory(id) !== RecordSaver.Saved)
                ShortMessage.show(qsTr("Error: ") + categoryList.lastError)
        })
    }

    // The list is read again after a delete and the next category slides under the pointer:
    // the second press of a double click must not delete that one too.
    SaveGuard { id: deleteGuard }

    implicitHeight: card.implicitHeight

    CategoryListModel {
        id: categoryList
        Component.onCompleted: reload()
        onReadStateChanged: if (readState !== CategoryListModel.Pending) deleteGuard.listRead()
    }

    // The list is read again at every change of the product list, as the page is rebuilt.
    Connections {
        target: ProductProvider
        function onChanged() { categoryList.reload() }
    }

    SectionCard {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: (panel.window ? panel.window.width : 800) / 2
        height: (panel.window ? panel.window.height : 600) * 0.65
        title: qsTr("Category")
        icon: "inventory"

        ColumnLayout {
            width: parent.width
            spacing: Units.spacingRegular

            PanelTile {
                iconName: "add"
                text: qsTr("Add Category")
            }
            OutlinedTextField {
                id: nameField
                objectName: "categoryNameField"
                Layout.preferredWidth: 300
                Layout.leftMargin: Units.spacingLarge
                radius: 15
                onAccepted: panel.addCategory()
                onTextChanged: panel.justAdded = false
            }
            PanelTile {
                iconName: "inventory"
                text: qsTr("Categories")
            }

            Item {
                Layout.preferredWidth: (panel.window ? panel.window.width : 800) / 2 - 24
                Layout.preferredHeight: 150

                // Pending: three grey placeholder tiles.
                Column {
                    objectName: "placeholderTiles"
                    anchors.fill: parent
                    visible: categoryList.readState === CategoryListModel.Pending
                    spacing: Units.spacingRegular
                    Repeater {
                        model: 3
                        delegate: RowLayout {
                            width: parent.width
                            height: 40
                            spacing: Units.spacingLarge
                            PlaceholderBar { Layout.preferredWidth: 24 }
                            PlaceholderBar { Layout.fillWidth: true }
                            PlaceholderBar { Layout.preferredWidth: 24 }
                        }
                    }
                }

                Label {
                    textFormat: Text.PlainText
                    objectName: "categoryError"
                    anchors.centerIn: parent
                    visible: categoryList.readState === CategoryListModel.Failed
                    text: "Error: " + categoryList.errorText
                    color: ColorScheme.error
                }

                ListView {
                    id: categoryView
                    objectName: "categoryView"
                    anchors.fill: parent
                    visible: categoryList.readState === CategoryListModel.Done
                    clip: true
                    model: categoryList
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    delegate: ItemDelegate {
                        required property string name
                        required property real categoryId
                        width: ListView.view.width
                        contentItem: RowLayout {
                            spacing: Units.spacingLarge
                            ThemedIcon { name: "inventory" }
                            Label {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                text: name
                                elide: Text.ElideRight
                                color: ColorScheme.onSurface
                                horizontalAlignment: Text.AlignLeft
                            }
                            ToolButton {
                                objectName: "deleteCategoryButton"
                                icon.source: Icons.url("delete")
                                icon.color: ColorScheme.error
                                onClicked: panel.deleteCategory(categoryId)
                            }
                        }
                    }
                }
            }
        }
    }

    component PanelTile: RowLayout {
        property string iconName
        property alias text: tileLabel.text
        Layout.fillWidth: true
        spacing: Units.spacingLarge
        ThemedIcon { name: iconName }
        Label {
            id: tileLabel
            textFormat: Text.PlainText
            Layout.fillWidth: true
            font.pixelSize: Units.fontSubtitle
            color: ColorScheme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
    }

    component PlaceholderBar: Rectangle {
        Layout.preferredHeight: 16
        radius: 4
        color: ColorScheme.surfaceVariant
    }
}

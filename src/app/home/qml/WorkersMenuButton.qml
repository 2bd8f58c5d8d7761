import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// The way to the three worker pages, which have no navigation destination.
ToolButton {
    id: button

    property int pageIndex: 0
    signal pageChosen(int index)

    // Page indices of the worker pages, with their titles.
    readonly property var pages: [
        { index: 7, title: qsTr("Worker Attendance") },
        { index: 8, title: qsTr("Worker Management") },
        { index: 9, title: qsTr("Cashier Dashboard") }
    ]

    icon.source: Icons.url("workers")
    checked: pageIndex >= 7
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: qsTr("Workers")
    Accessible.name: qsTr("Workers")
    onClicked: menu.open()

    ButtonMenu {
        id: menu
        objectName: "workersMenu"

        Repeater {
            // By count: a language change retranslates the entries instead of rebuilding them.
            model: button.pages.length
            MenuItem {
                required property int index
                readonly property var modelData: button.pages[index]
                text: modelData.title
                checkable: true
                checked: button.pageIndex === modelData.index
                onTriggered: button.pageChosen(modelData.index)
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Catalogue

// The "Products" destination: the product list in one tab, the categories in the other.
// Each opening reloads the first page of the product list.
CardContainer {
    id: page

    readonly property alias productTab: productTab
    readonly property alias categoryPanel: categoryPanel
    readonly property alias tabBar: tabs

    Component.onCompleted: {
        ProductProvider.reload()
        productTab.rebuild()
    }

    TabBar {
        id: tabs
        objectName: "productTabs"
        Layout.fillWidth: true
        TabButton { text: qsTr("Products") }
        TabButton { text: qsTr("Category") }
    }

    // The two tabs, one shown at a time, in a box as high as the tab shown: the product tab
    // as high as its rows (stretched, its column spread a short list down the page), the
    // category tab as high as the window or its card. Not a StackLayout: Qt 6.4's kept the
    // product table's former height when its rows changed with a line after them, and the page
    // could not scroll to its last rows.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: tabs.currentIndex === 0
                                ? productTab.implicitHeight
                                : Math.max(categoryPanel.implicitHeight, page.Window.height)

        ProductListTab {
            id: productTab
            width: parent.width
            height: implicitHeight
            visible: tabs.currentIndex === 0
        }
        CategoryPanel {
            id: categoryPanel
            width: parent.width
            height: parent.height
            visible: tabs.currentIndex === 1
        }
    }
}

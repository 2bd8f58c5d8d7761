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

    // The tab shown, at least as high as the window; the other is left out of the column. Not
    // a StackLayout: Qt 6.4's kept the product table's former height when its rows changed
    // with a line after them, and the page could not scroll to its last rows.
    ProductListTab {
        id: productTab
        Layout.fillWidth: true
        Layout.minimumHeight: page.Window.height
        visible: tabs.currentIndex === 0
    }
    CategoryPanel {
        id: categoryPanel
        Layout.fillWidth: true
        Layout.minimumHeight: page.Window.height
        visible: tabs.currentIndex === 1
    }
}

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

    StackLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(implicitHeight, page.Window.height)
        currentIndex: tabs.currentIndex

        ProductListTab { id: productTab }
        CategoryPanel { id: categoryPanel }
    }
}

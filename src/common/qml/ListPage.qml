import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// The shared layout of the list pages, in a CardContainer: the title, a row with the search
// field and the page's main button, and the six-column ListTable.
CardContainer {
    id: page

    property string title
    property string mainButtonText
    property string mainButtonIcon: "add"
    property alias searchText: search.text
    property alias searchField: search
    property alias table: table
    property alias headers: table.headers
    property alias lastHeaderIcon: table.lastHeaderIcon
    property alias firstColumnWidth: table.firstColumnWidth
    property alias lastColumnWidth: table.lastColumnWidth
    property alias model: table.model
    property alias delegate: table.delegate
    property alias loading: table.loading
    property alias showLoadMore: table.showLoadMore
    property alias errorText: table.errorText
    property alias unreadableCount: table.unreadableCount

    signal searchSubmitted(string text)
    signal searchEdited(string text)
    signal mainButtonClicked()
    signal loadMore()

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: page.title
        font.pixelSize: Units.fontTitleLarge
        font.weight: Font.DemiBold
        color: ColorScheme.onSurface
        horizontalAlignment: Text.AlignLeft
    }

    RowLayout {
        Layout.fillWidth: true

        SearchField {
            id: search
            Layout.preferredWidth: 400
            Layout.preferredHeight: 35
            onSubmitted: text => page.searchSubmitted(text)
            onTextEdited: page.searchEdited(text)
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "mainButton"
            visible: page.mainButtonText !== ""
            text: page.mainButtonText
            icon.source: Icons.url(page.mainButtonIcon)
            onClicked: page.mainButtonClicked()
        }
    }

    ListTable {
        id: table
        Layout.fillWidth: true
        onLoadMore: page.loadMore()
    }
}

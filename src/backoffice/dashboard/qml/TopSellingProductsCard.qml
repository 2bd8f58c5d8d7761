import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The products ranked by profit over all time or the chosen range, narrowed by category chips.
ColumnLayout {
    id: card

    // Category rows ({ name, profit }), highest profit first.
    property var categories: []
    property string range: ""
    readonly property alias list: list
    readonly property real windowHeight: Window.window ? Window.window.height : 600

    // "Updated At" only where the four middle columns each have room for a readable text;
    // narrower, the other three share its room.
    readonly property real readableColumn: 140
    readonly property bool showUpdated: (width - 2 * 38 - 5 * spacingOfRows) / 4 >= readableColumn
    readonly property real spacingOfRows: Units.spacingMedium

    signal productChosen(var row)

    spacing: Units.spacingRegular
    Component.onCompleted: list.reload()

    TopSellingList {
        id: list
        range: card.range
        onRangeChanged: reload()
    }

    ListView {
        objectName: "categoryChips"
        Layout.fillWidth: true
        implicitHeight: 40
        orientation: ListView.Horizontal
        // Right to left, the origin moves with the width: start again at the first entry.
        onWidthChanged: if (effectiveLayoutDirection === Qt.RightToLeft) Qt.callLater(positionViewAtBeginning)
        spacing: Units.spacingRegular
        clip: true
        model: [qsTr("All")].concat(card.categories.map(category => category.name))
        delegate: Chip {
            required property string modelData
            required property int index
            objectName: "chip" + index
            text: modelData
            selected: index === 0 ? list.selectedCategoryNames.length === 0
                                  : list.selectedCategoryNames.indexOf(modelData) >= 0
            onClicked: list.toggleCategoryChip(index, !selected,
                                               card.categories.map(category => category.name))
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: card.spacingOfRows
        Item { implicitWidth: 38 }
        Repeater {
            id: headings
            // By count, so a language change retranslates the labels instead of rebuilding them;
            // the last one hidden rather than removed, since removing it while the row lays
            // out its width leaves the layout holding a deleted label.
            readonly property var texts: [qsTr("Product"), qsTr("price"), qsTr("Supplier"), qsTr("Updated At")]
            model: texts.length
            Label {
                required property int index
                visible: index < headings.texts.length - 1 || card.showUpdated
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: headings.texts[index]
                font.bold: true
                elide: Text.ElideRight
            }
        }
        ThemedIcon {
            Layout.preferredWidth: 38
            name: "more_vert"
            size: 20
        }
    }

    Item {
        objectName: "loadingBox"
        visible: list.loading
        Layout.fillWidth: true
        implicitHeight: card.windowHeight * 0.25
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }
    Label {
        textFormat: Text.PlainText
        objectName: "errorText"
        visible: !list.loading && list.errorText !== ""
        Layout.alignment: Qt.AlignHCenter
        text: "Error: " + list.errorText
    }
    Item {
        objectName: "emptyBox"
        visible: !list.loading && list.errorText === "" && list.count === 0
        Layout.fillWidth: true
        implicitHeight: card.windowHeight * 0.25
        Label { textFormat: Text.PlainText; anchors.centerIn: parent; text: "No Product Found" }
    }
    ListView {
        id: rowsView
        objectName: "topSellingRows"
        visible: !list.loading && list.errorText === "" && list.count > 0
        Layout.fillWidth: true
        implicitHeight: card.windowHeight * 0.3
        clip: true
        model: visible ? list : null
        header: Rectangle { width: rowsView.width; height: 1; color: ColorScheme.outlineVariant }
        delegate: ItemDelegate {
            id: rowItem
            required property var product
            required property int index
            // A product that cannot be read shows why, and no figure of it.
            readonly property bool unreadable: product.unreadable ?? false
            objectName: "topSellingRow" + index
            width: rowsView.width
            background: Rectangle {
                radius: 8
                color: rowItem.down || rowItem.hovered ? ColorScheme.surfaceVariant : "transparent"
            }
            enabled: !unreadable
            onClicked: card.productChosen(product)
            contentItem: RowLayout {
                spacing: card.spacingOfRows
                // A 45 circle centred on the 38 column, as wide as the header's.
                Item {
                    Layout.preferredWidth: 38
                    implicitHeight: 45
                    ProductAvatar {
                        anchors.centerIn: parent
                        size: 45
                        picture: rowItem.product.picture
                        name: rowItem.product.name
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        objectName: "nameText"
                        Layout.fillWidth: true
                        text: rowItem.unreadable
                            ? qsTr("The product could not be read: ") + "\u2068" + rowItem.product.problem + "\u2069"
                            : rowItem.product.name
                        color: rowItem.unreadable ? ColorScheme.error : ColorScheme.onSurface
                        elide: Text.ElideRight
                        wrapMode: rowItem.unreadable ? Text.Wrap : Text.NoWrap
                        maximumLineCount: rowItem.unreadable ? 3 : 1
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: rowItem.product.description
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: ColorScheme.onSurfaceVariant
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: rowItem.unreadable ? "" : Format.plainNumber(rowItem.product.priceSelling) + qsTr("DA")
                    elide: Text.ElideRight
                }
                SupplierCell {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    row: rowItem.product
                    opacity: rowItem.unreadable ? 0 : 1
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "updatedText"
                    visible: card.showUpdated
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: rowItem.unreadable ? "" : RelativeTime.timeAgo(rowItem.product.updatedAt, RelativeTime.language)
                    elide: Text.ElideRight
                }
                ToolButton {
                    Layout.preferredWidth: 38
                    icon.source: Icons.url("more_vert")
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavorlent.Common

// A print preview: a document's pages drawn exactly as they print, above an action bar
// that offers the page formats and printing. The document is asked for through `build`
// each time the preview needs it, so it shows the records as they are at that moment.
Item {
    id: preview

    // function(pageFormatName) returning a PrintableDocument (or null when it cannot be made).
    property var build
    // The page formats offered, in order; the first is chosen at the start.
    property var pageFormats: ["A4", "Letter"]
    property string pageFormat: pageFormats.length > 0 ? pageFormats[0] : "A4"
    // The print job is named after what it prints.
    property string jobName: document && document.title !== "" ? document.title : "Document"

    property PrintableDocument document: null
    property bool building: true
    readonly property bool failed: !building && !document

    // Builds the document again (on opening and when the page format changes).
    function rebuild() {
        building = true
        Qt.callLater(finishBuild)
    }
    function finishBuild() {
        document = build ? build(pageFormat) : null
        building = false
    }

    Component.onCompleted: rebuild()
    onPageFormatChanged: rebuild()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: ColorScheme.surfaceVariant
            clip: true

            ListView {
                id: pages
                objectName: "previewPages"
                anchors.fill: parent
                visible: !preview.building && preview.document !== null
                model: preview.document ? preview.document.pageCount : 0
                spacing: Units.spacingMedium
                topMargin: Units.spacingMedium
                bottomMargin: Units.spacingMedium
                ScrollBar.vertical: ScrollBar {}

                delegate: Rectangle {
                    required property int index
                    x: 12
                    width: ListView.view.width - 24
                    height: page.height + 2
                    color: ColorScheme.outlineVariant

                    DocumentPageView {
                        id: page
                        x: 1
                        y: 1
                        width: parent.width - 2
                        height: preview.document
                                ? width * preview.document.pageSize.height / preview.document.pageSize.width
                                : 0
                        document: preview.document
                        pageIndex: parent.index
                    }
                }
            }

            Column {
                objectName: "buildingIndicator"
                anchors.centerIn: parent
                visible: preview.building
                spacing: Units.spacingLarge

                ThemedIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "document"
                    size: 80
                }
                ProgressBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 70
                    indeterminate: true
                }
            }

            Label {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: parent.width - 32
                visible: preview.failed
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: ColorScheme.error
                text: qsTr("The document could not be made.")
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            color: ColorScheme.primary

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Units.spacingRegular
                anchors.rightMargin: Units.spacingRegular

                ToolButton {
                    objectName: "printButton"
                    enabled: !preview.building && preview.document !== null
                    icon.source: Icons.url("print")
                    icon.color: ColorScheme.onPrimary
                    Accessible.name: qsTr("Print")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Print")
                    onClicked: DocumentPrinter.print(preview.document, preview.jobName, preview.pageFormat)
                }
                Item {
                    Layout.fillWidth: true
                }
                ComboBox {
                    id: formats
                    objectName: "pageFormatChoice"
                    flat: true
                    model: preview.pageFormats
                    currentIndex: Math.max(0, preview.pageFormats.indexOf(preview.pageFormat))
                    Material.foreground: ColorScheme.onPrimary
                    onActivated: index => preview.pageFormat = preview.pageFormats[index]
                }
            }
        }
    }
}

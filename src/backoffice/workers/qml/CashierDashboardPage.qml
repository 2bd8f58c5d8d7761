import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// The active cashier sessions as cards, each with a button that ends it, and the
// history of all sessions in a table.
Item {
    id: page

    property StartCashierSessionDialog startDialog: null
    readonly property alias table: table
    readonly property alias activeList: activeList
    readonly property alias endGuard: sessionEndGuard

    // Once a card's session ends the cards are read again and the next card slides under
    // the pointer: the second press of a double click must not end that one too.
    SaveGuard { id: sessionEndGuard }
    Connections {
        target: WorkerProvider
        function onActiveSessionsChanged() { sessionEndGuard.listRead() }
    }

    function openStartSession() {
        startDialog = startComponent.createObject(page)
        startDialog.open()
    }

    // The page scrolls when the window is too low for the sessions' area and a readable
    // history; when it is high enough, the history fills the rest of it.
    Flickable {
        id: scroller
        objectName: "cashierScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 2 * Units.spacingLarger
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Units.spacingLarger
            y: Units.spacingLarger
            width: scroller.width - 2 * Units.spacingLarger
            height: Math.max(scroller.height - 2 * Units.spacingLarger, implicitHeight)
            spacing: Units.spacingLarge

            RowLayout {
                Layout.fillWidth: true
                spacing: Units.spacingLarge

                PageHeading {
                    Layout.fillWidth: true
                    title: "Cashier Dashboard"
                    subtitle: "Monitor and manage active cashier sessions"
                }
                PrimaryButton {
                    objectName: "startSessionButton"
                    text: "Start New Session"
                    icon.source: Icons.url("play")
                    onClicked: page.openStartSession()
                }
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "Active Sessions"
                font.pixelSize: Units.fontTitleSmall
                font.bold: true
                color: ColorScheme.onSurface
                horizontalAlignment: Text.AlignLeft
            }

            // Active sessions passed over, their records or their worker's damaged.
            UnreadableRecordsLabel {
                objectName: "activeSessionsUnreadable"
                Layout.fillWidth: true
                count: WorkerProvider.activeSessionsError === "" ? WorkerProvider.activeSessionsUnreadable : 0
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 250

                // A failed read says why in place of the cards, not "No active sessions".
                LoadErrorLabel {
                    objectName: "activeSessionsError"
                    anchors.centerIn: parent
                    width: parent.width
                    reason: WorkerProvider.activeSessionsError
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: Units.spacingRegular
                    visible: activeList.count === 0 && WorkerProvider.activeSessionsError === ""
                             && WorkerProvider.activeSessionsUnreadable === 0

                    ThemedIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "cashier"
                        size: 48
                        color: ColorScheme.outline
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.alignment: Qt.AlignHCenter
                        text: "No active sessions"
                        color: ColorScheme.onSurfaceVariant
                    }
                }

                ListView {
                    id: activeList
                    anchors.fill: parent
                    visible: WorkerProvider.activeSessionsError === ""
                    orientation: ListView.Horizontal
                    // Right to left, the origin moves with the width: start again at the first card.
                    onWidthChanged: if (effectiveLayoutDirection === Qt.RightToLeft) Qt.callLater(positionViewAtBeginning)
                    spacing: Units.spacingLarge
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: WorkerProvider.activeSessions
                    ScrollBar.horizontal: ScrollBar {}
                    delegate: ActiveSessionCard {
                        required property var modelData
                        session: modelData
                        endGuard: sessionEndGuard
                        height: Math.min(implicitHeight, ListView.view.height - 12)
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 320
                radius: 16
                color: ColorScheme.surface
                border.width: 1
                border.color: ColorScheme.outlineVariant
                clip: true

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Units.spacingLarge
                    spacing: Units.spacingRegular

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Units.spacingRegular

                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: "Session History"
                            font.pixelSize: Units.fontTitleSmall
                            font.bold: true
                            color: ColorScheme.onSurface
                            horizontalAlignment: Text.AlignLeft
                        }
                        // Not offered yet: shown for the layout, without an action.
                        Button {
                            text: "Filter"
                            icon.source: Icons.url("filter")
                            flat: true
                            enabled: false
                        }
                    }

                    WorkerDataTable {
                        id: table
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        columnSpacing: Units.spacingLarger
                        horizontalMargin: 24
                        emphasizedHeadings: true
                        emptyIcon: "history"
                        emptyText: "No session history available"
                        columns: [
                            { title: "Cashier", weight: 1.2 },
                            { title: "Start Time", weight: 1 },
                            { title: "End Time", weight: 1 },
                            { title: "Duration", weight: 1 },
                            { title: "Total Sales", weight: 1 },
                            { title: "Transactions", weight: 1 }
                        ]
                        model: WorkerProvider.sessions
                        errorText: WorkerProvider.sessionsError
                        unreadableCount: WorkerProvider.sessionsUnreadable
                        delegate: WorkerTableRow {
                            id: row
                            required property var modelData

                            WorkerTableCell {
                                dataTable: table
                                column: 0
                                RowLayout {
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left
                                    width: parent.width
                                    spacing: Units.spacingRegular
                                    WorkerBadge {
                                        name: row.modelData.workerName
                                        size: 30
                                    }
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: row.modelData.workerName
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                            }
                            WorkerTableCell {
                                dataTable: table
                                column: 1
                                CellText { text: row.modelData.startText }
                            }
                            WorkerTableCell {
                                dataTable: table
                                column: 2
                                CellText { text: row.modelData.endText }
                            }
                            WorkerTableCell {
                                dataTable: table
                                column: 3
                                CellText { text: row.modelData.durationText }
                            }
                            WorkerTableCell {
                                dataTable: table
                                column: 4
                                CellText { text: row.modelData.totalSalesText }
                            }
                            WorkerTableCell {
                                dataTable: table
                                column: 5
                                CellText { text: row.modelData.transactionsText }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: startComponent
        StartCashierSessionDialog {
            onClosed: {
                if (page.startDialog === this)
                    page.startDialog = null
                destroy()
            }
        }
    }

    // A cell's text on up to two lines: a date and its time do not fit a narrow column.
    component CellText: Label {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        width: parent.width
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Today's date and time, the day's attendance figures and the table of today's
// attendance records, from which an open record is signed out.
Item {
    id: page

    property SignInWorkerDialog signInDialog: null
    readonly property alias table: table
    readonly property alias signOutGuard: signOutGuard

    // When the header took the date and time: at each notification of the worker state,
    // which rebuilds the page, and at midnight, so that the date is never yesterday's.
    property int shownAt: 0

    function takeTime() {
        ++shownAt
        midnight.restart()
    }

    Connections {
        target: WorkerProvider
        function onWorkersChanged() { page.takeTime() }
        function onTodayAttendanceChanged() {
            page.takeTime()
            signOutGuard.listRead()
        }
        function onActiveSessionsChanged() { page.takeTime() }
        function onSessionsChanged() { page.takeTime() }
        function onFiguresChanged() { page.takeTime() }
        function onCashierCandidatesChanged() { page.takeTime() }
    }

    Timer {
        id: midnight
        objectName: "midnightTimer"
        running: true
        // Until just after the next local midnight.
        interval: {
            page.shownAt
            const now = new Date()
            const next = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 0, 0, 1)
            return Math.max(1000, next.getTime() - now.getTime())
        }
        onTriggered: page.takeTime()
    }

    // A sign-out reads the records again: the second press of a double click must not
    // reach another row's button.
    SaveGuard { id: signOutGuard }

    function openSignIn() {
        signInDialog = signInComponent.createObject(page)
        signInDialog.open()
    }

    CardContainer {
        anchors.fill: parent
        padding: Units.spacingLarger
        spacing: 20

        // Header: title, date, the time pill and the sign-in button.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 40
            radius: 16
            color: ColorScheme.alpha(ColorScheme.primary, 0.06)
            border.width: 1
            border.color: ColorScheme.outlineVariant

            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: 20
                spacing: Units.spacingLarge

                PageHeading {
                    Layout.fillWidth: true
                    title: "Worker Attendance"
                    // Taken again at each rebuild of the page; it does not tick.
                    subtitle: page.shownAt >= 0 ? WorkerTexts.todayLongDate() : ""
                }
                WorkerPill {
                    objectName: "timePill"
                    icon: "clock"
                    text: page.shownAt >= 0 ? WorkerTexts.nowTime() : ""
                    tint: ColorScheme.primary
                }
                PrimaryButton {
                    objectName: "signInButton"
                    text: qsTr("Worker Sign In")
                    icon.source: Icons.url("login")
                    onClicked: page.openSignIn()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingLarge

            AttendanceFigureCard {
                objectName: "presentCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Present Today"
                value: String(WorkerProvider.presentTodayCount)
                reason: WorkerProvider.attendanceError
                unreadableCount: WorkerProvider.attendanceUnreadable
                icon: "groups"
                accent: ColorScheme.primary
                descriptions: ["Active Workers", "Currently on shift"]
            }
            AttendanceFigureCard {
                objectName: "absentCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Absent Today"
                value: String(WorkerProvider.absentTodayCount)
                // Counted from both lists.
                reason: WorkerProvider.attendanceError || WorkerProvider.workersError
                unreadableCount: WorkerProvider.attendanceUnreadable + WorkerProvider.workersUnreadable
                icon: "person_off"
                accent: ColorScheme.error
                descriptions: ["Not Signed In", "Missing from work"]
            }
            AttendanceFigureCard {
                objectName: "hoursCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Total Hours"
                value: WorkerProvider.totalHoursToday.toFixed(1) + "h"
                reason: WorkerProvider.attendanceError
                unreadableCount: WorkerProvider.attendanceUnreadable
                icon: "timer"
                accent: ColorScheme.tertiary
                descriptions: ["Accumulated Today", "All workers combined"]
            }
        }

        // The table card.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 400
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

                    PageHeading {
                        Layout.fillWidth: true
                        title: "Today's Attendance"
                        subtitle: "Track worker attendance and hours"
                    }
                    // Not offered yet: shown for the layout, without an action.
                    Button {
                        text: "Export"
                        icon.source: Icons.url("download")
                        flat: true
                        enabled: false
                    }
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
                    emptyIcon: "calendar"
                    emptyText: "No attendance records for today"
                    columns: [
                        { title: "Worker Name", weight: 1.2 },
                        { title: "Sign In Time", weight: 1 },
                        { title: "Sign Out Time", weight: 1 },
                        { title: "Hours", weight: 1 },
                        { title: "Status", weight: 1 },
                        { title: "Actions", weight: 1 }
                    ]
                    model: WorkerProvider.todayAttendance
                    errorText: WorkerProvider.attendanceError
                    unreadableCount: WorkerProvider.attendanceUnreadable
                    delegate: WorkerTableRow {
                        id: row
                        required property var modelData
                        implicitHeight: 64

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
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: row.modelData.workerName
                                        font.bold: true
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Label {
                                        textFormat: Text.PlainText
                                        Layout.fillWidth: true
                                        text: "Worker ID: " + row.modelData.workerId
                                        font.pixelSize: Units.fontSmall
                                        color: ColorScheme.onSurfaceVariant
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                            }
                        }
                        WorkerTableCell {
                            dataTable: table
                            column: 1
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                text: row.modelData.signInText
                            }
                        }
                        WorkerTableCell {
                            dataTable: table
                            column: 2
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                text: row.modelData.signOutText
                            }
                        }
                        WorkerTableCell {
                            dataTable: table
                            column: 3
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                text: row.modelData.hoursText
                            }
                        }
                        WorkerTableCell {
                            dataTable: table
                            column: 4
                            WorkerPill {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                text: row.modelData.isOpen ? "On Shift" : "Completed"
                                tint: row.modelData.isOpen ? ColorScheme.primary : ColorScheme.tertiary
                            }
                        }
                        WorkerTableCell {
                            dataTable: table
                            column: 5
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                spacing: Units.spacingRegular
                                ToolButton {
                                    objectName: "notesButton"
                                    visible: row.modelData.hasNotes
                                    icon.source: Icons.url("notes")
                                    PlainToolTip { visible: parent.hovered; text: row.modelData.notes }
                                }
                                ToolButton {
                                    objectName: "signOutButton"
                                    visible: row.modelData.isOpen
                                    icon.source: Icons.url("logout")
                                    icon.color: ColorScheme.error
                                    onClicked: signOutGuard.runOnRow(() => WorkerProvider.signOut(row.modelData.id))
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: signInComponent
        SignInWorkerDialog {
            onClosed: {
                if (page.signInDialog === this)
                    page.signInDialog = null
                destroy()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Today's date and time, the day's attendance figures and the table of today's
// attendance records, from which an open record is signed out.
Item {
    id: page

    // The workers are read when the first page opens; a read that failed is told then.
    Component.onCompleted: {
        if (WorkerProvider.lastError !== "")
            ShortMessage.show(WorkerProvider.lastError)
    }

    property SignInWorkerDialog signInDialog: null
    readonly property alias table: table

    function openSignIn() {
        signInDialog = signInComponent.createObject(page)
        signInDialog.open()
    }

    CardContainer {
        anchors.fill: parent
        padding: 24
        spacing: 20

        // Header: title, date, the time pill and the sign-in button.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 40
            radius: 16
            color: Qt.rgba(ColorScheme.primary.r, ColorScheme.primary.g, ColorScheme.primary.b, 0.06)
            border.width: 1
            border.color: ColorScheme.outlineVariant

            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: 20
                spacing: 16

                PageHeading {
                    Layout.fillWidth: true
                    title: "Worker Attendance"
                    // Taken when the page is made; it does not tick.
                    subtitle: WorkerTexts.todayLongDate()
                }
                WorkerPill {
                    objectName: "timePill"
                    icon: "schedule"
                    text: WorkerTexts.nowTime()
                    tint: ColorScheme.primary
                }
                PrimaryButton {
                    objectName: "signInButton"
                    text: qsTr("Worker Sign In")
                    icon.source: WorkerIcons.url("login")
                    onClicked: page.openSignIn()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            AttendanceFigureCard {
                objectName: "presentCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Present Today"
                value: String(WorkerProvider.presentTodayCount)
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
                anchors.margins: 16
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    PageHeading {
                        Layout.fillWidth: true
                        title: "Today's Attendance"
                        subtitle: "Track worker attendance and hours"
                    }
                    // Not offered yet: shown for the layout, without an action.
                    Button {
                        text: "Export"
                        icon.source: WorkerIcons.url("download")
                        flat: true
                        enabled: false
                    }
                    Button {
                        text: "Filter"
                        icon.source: WorkerIcons.url("filter")
                        flat: true
                        enabled: false
                    }
                }

                WorkerDataTable {
                    id: table
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    columnSpacing: 24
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
                                spacing: 8
                                WorkerBadge {
                                    letter: row.modelData.workerInitial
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
                                        font.pixelSize: 12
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
                                spacing: 8
                                ToolButton {
                                    objectName: "notesButton"
                                    visible: row.modelData.hasNotes
                                    icon.source: WorkerIcons.url("notes")
                                    PlainToolTip { visible: parent.hovered; text: row.modelData.notes }
                                }
                                ToolButton {
                                    objectName: "signOutButton"
                                    visible: row.modelData.isOpen
                                    icon.source: WorkerIcons.url("logout")
                                    icon.color: ColorScheme.error
                                    onClicked: {
                                        if (WorkerProvider.signOut(row.modelData.id) !== WorkerProvider.Done)
                                            ShortMessage.show(WorkerProvider.lastError)
                                    }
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

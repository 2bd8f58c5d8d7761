import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Every worker in a table with their details; adds, edits and (de)activates workers.
Item {
    id: page

    // The form dialog open now, if any.
    property WorkerFormDialog formDialog: null
    readonly property alias table: table
    readonly property alias activeGuard: activeGuard

    // A row's activate/deactivate reads the workers again and the button turns into its
    // opposite under the pointer: the second press of a double click must not undo it.
    SaveGuard { id: activeGuard }
    Connections {
        target: WorkerProvider
        function onWorkersChanged() { activeGuard.listRead() }
    }

    // Opens the form: with a worker row to edit it, with null to add one.
    function openForm(worker) {
        formDialog = formComponent.createObject(page, { worker: worker })
        formDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Units.spacingLarger
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingLarge

            PageHeading {
                Layout.fillWidth: true
                title: "Worker Management"
                subtitle: "Manage your workers, their roles, and wages"
            }
            PrimaryButton {
                objectName: "addWorkerButton"
                text: "Add Worker"
                icon.source: Icons.url("person_plus")
                onClicked: page.openForm(null)
            }
        }

        WorkerDataTable {
            id: table
            Layout.fillWidth: true
            Layout.fillHeight: true
            columnSpacing: Units.spacingMedium
            horizontalMargin: 12
            columns: [
                { title: "Worker Code", weight: 0.67 },
                { title: "Name", weight: 1.2 },
                { title: "Phone", weight: 1 },
                { title: "Join Date", weight: 1 },
                { title: "Hourly Rate", weight: 1 },
                { title: "Status", weight: 1 },
                { title: "Actions", weight: 1 }
            ]
            model: WorkerProvider.workers
            errorText: WorkerProvider.workersError
            unreadableCount: WorkerProvider.workersUnreadable
            delegate: WorkerTableRow {
                id: row
                required property var modelData

                WorkerTableCell {
                    dataTable: table
                    column: 0
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        width: parent.width
                        text: row.modelData.id
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 1
                    RowLayout {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        width: parent.width
                        spacing: Units.spacingRegular
                        WorkerBadge {
                            name: row.modelData.name
                            size: 28
                        }
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.modelData.name
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 2
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        width: parent.width
                        text: row.modelData.phoneNumber
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 3
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        width: parent.width
                        text: row.modelData.joinDateText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 4
                    Label {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        width: parent.width
                        text: row.modelData.hourlyRateMoneyText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 5
                    WorkerPill {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        text: row.modelData.isActive ? "Active" : "Inactive"
                        icon: row.modelData.isActive ? "done" : ""
                        tint: row.modelData.isActive ? WorkerColors.green : WorkerColors.red
                    }
                }
                WorkerTableCell {
                    dataTable: table
                    column: 6
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        spacing: Units.spacingSmall
                        ToolButton {
                            objectName: "editButton"
                            icon.source: Icons.url("edit")
                            icon.color: WorkerColors.blue
                            onClicked: page.openForm(row.modelData)
                            ToolTip.visible: hovered
                            ToolTip.text: "Edit"
                        }
                        ToolButton {
                            objectName: "activeButton"
                            icon.source: Icons.url(row.modelData.isActive ? "block" : "done")
                            icon.color: row.modelData.isActive ? WorkerColors.red : WorkerColors.green
                            onClicked: activeGuard.runOnRow(() => WorkerProvider.toggleWorkerActive(row.modelData.id))
                            ToolTip.visible: hovered
                            ToolTip.text: row.modelData.isActive ? "Deactivate" : "Activate"
                        }
                    }
                }
            }
        }
    }

    Component {
        id: formComponent
        WorkerFormDialog {
            onClosed: {
                if (page.formDialog === this)
                    page.formDialog = null
                destroy()
            }
        }
    }
}

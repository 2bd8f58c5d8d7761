import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// One active cashier session: its cashier, a button that ends it, its duration so far,
// its sales and its transactions.
Rectangle {
    id: card

    // A row of WorkerProvider.activeSessions.
    required property var session
    // The page's guard of its end buttons, shared by every card.
    required property SaveGuard endGuard
    readonly property alias durationTile: durationTile
    readonly property alias salesTile: salesTile
    readonly property alias transactionsTile: transactionsTile
    readonly property alias endButton: endButton

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: ColorScheme.surface
    border.width: 1
    border.color: ColorScheme.alpha(ColorScheme.primary, 0.3)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: Units.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingMedium

            WorkerBadge {
                name: card.session.workerName
                size: 48
                letterSize: 22
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Units.spacingSmall
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: card.session.workerName
                    font.bold: true
                    font.pixelSize: Units.fontSubtitle
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                WorkerPill {
                    text: "Active"
                    fill: ColorScheme.primaryContainer
                    textColor: ColorScheme.onPrimaryContainer
                }
            }
            RoundButton {
                id: endButton
                objectName: "endSessionButton"
                flat: true
                icon.source: Icons.url("stop")
                icon.color: ColorScheme.onErrorContainer
                background: Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: endButton.down ? Qt.darker(ColorScheme.errorContainer, 1.1) : ColorScheme.errorContainer
                }
                onClicked: card.endGuard.runOnRow(() => WorkerProvider.endSession(card.session.id))
                ToolTip.visible: hovered
                ToolTip.text: "End Session"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Units.spacingRegular

            SessionStatTile {
                id: durationTile
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Duration"
                // Taken when the card is made; it does not tick.
                value: WorkerProvider.activeDurationText(card.session.id)
                icon: "timer"
            }
            SessionStatTile {
                id: salesTile
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Sales"
                value: card.session.totalSalesText
                icon: "banknote"
            }
        }

        SessionStatTile {
            id: transactionsTile
            Layout.fillWidth: true
            label: "Transactions"
            value: card.session.transactionsText
            icon: "bill"
        }
    }
}

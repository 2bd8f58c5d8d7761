import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Backoffice

// Picks the window of the stat cards' figures; stays open while the cards change.
Dialog {
    id: dialog

    readonly property alias periodBox: periodBox

    function choosePeriod(value) {
        console.log(value)
        DashboardProvider.loadPeriodFigures([1, 2, 30, 365][value - 1])
    }

    title: qsTr("Change Timeline")
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 400) - 32)
    onAboutToShow: periodBox.currentIndex = -1

    contentItem: Rectangle {
        implicitHeight: periodBox.implicitHeight + 16
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: ColorScheme.outline

        ComboBox {
            id: periodBox
            objectName: "periodBox"
            anchors.fill: parent
            anchors.margins: Units.spacingRegular
            currentIndex: -1
            displayText: currentIndex < 0 ? "" : currentText
            textRole: "text"
            valueRole: "value"
            model: [
                { text: qsTr("Today"), value: 1 },
                { text: qsTr("This Week"), value: 2 },
                { text: qsTr("This Month"), value: 3 },
                { text: qsTr("This Year"), value: 4 }
            ]
            onActivated: index => dialog.choosePeriod(model[index].value)
        }
    }
}

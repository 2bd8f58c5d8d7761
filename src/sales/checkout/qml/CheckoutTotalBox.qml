import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common

// "Total" above the cart: the amount counts to the subtotal over 800 ms, from 0 when
// the checkout opens and from the former value at every change.
Rectangle {
    id: box

    property real amount: 0
    property real shownAmount: 0
    readonly property bool counting: countAnimation.running
    readonly property string shownText: shownAmount.toFixed(2) + " DA"
    // How long the count takes, in milliseconds; tests shorten it.
    property int countDuration: 800

    // Starts the count from 0; afterwards the shown amount follows `amount`.
    function start() {
        shownAmount = Qt.binding(() => box.amount)
    }

    implicitHeight: 64
    radius: 12
    color: ColorScheme.alpha(ColorScheme.primary, 0.1)

    Behavior on shownAmount {
        NumberAnimation {
            id: countAnimation
            duration: box.countDuration
            easing.type: Easing.OutCubic
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Units.spacingLarge
        anchors.rightMargin: Units.spacingLarge
        Label {
            textFormat: Text.PlainText
            text: qsTr("Total")
            font.pixelSize: Units.fontTitleSmall
            color: ColorScheme.onSurface
        }
        Item { Layout.fillWidth: true }
        Label {
            textFormat: Text.PlainText
            objectName: "totalAmountText"
            text: box.shownText
            font.bold: true
            font.pixelSize: Units.fontTitleLarge
            color: ColorScheme.primary
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The change calculator: the amount received and, when it passes the total, the change.
ColumnLayout {
    id: calculator

    required property var checkout
    // Turns a typed text into the text to keep.
    property var filter: function (text) { return text }

    signal receivedChanged(string text)

    spacing: Units.spacingRegular

    // Closing the calculator empties the amount; the field shows it again when reopened.
    Connections {
        target: calculator.checkout
        function onAmountReceivedTextChanged() {
            if (received.text !== calculator.checkout.amountReceivedText)
                received.text = calculator.checkout.amountReceivedText
        }
    }

    Label {
        textFormat: Text.PlainText
        text: qsTr("Amount Paid by Customer")
        font.weight: Font.DemiBold
        color: ColorScheme.onSurface
    }

    OutlinedTextField {
        id: received
        objectName: "amountReceivedField"
        Layout.fillWidth: true
        placeholderText: qsTr("Enter amount received")
        prefixIcon: "credit"
        text: calculator.checkout.amountReceivedText
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        suffix: Component {
            Label {
                textFormat: Text.PlainText
                // Shown as written.
                text: "DA"
                rightPadding: Units.spacingMedium
                color: ColorScheme.onSurfaceVariant
            }
        }
        onTextEdited: {
            const kept = calculator.filter(text, calculator.checkout.amountReceivedText)
            if (kept !== text) {
                text = kept
                moveCursorToEnd()
            }
            calculator.checkout.amountReceivedText = kept
            calculator.receivedChanged(kept)
        }
        onAccepted: {
            if (text !== "")
                calculator.receivedChanged(text)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            // The labels here are shown as written.
            text: "Total: " + calculator.checkout.subtotal.toFixed(2) + " DA"
            color: ColorScheme.onSurface
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            objectName: "changeChip"
            visible: calculator.checkout.change > 0
            implicitWidth: changeText.implicitWidth + 24
            implicitHeight: 32
            radius: 8
            color: "#e8f5e9"
            border.color: "#2e7d32"
            Label {
                id: changeText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "Change: " + calculator.checkout.change.toFixed(2) + " DA"
                color: "#1b5e20"
                font.weight: Font.DemiBold
            }
        }
    }
}

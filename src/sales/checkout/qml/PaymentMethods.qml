import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavorlent.Common
import Kavorlent.Sales

// The method box: one tile per payment method and the details of the chosen one.
Rectangle {
    id: box

    required property var checkout

    signal methodTapped(string key)

    readonly property var methods: [
        { key: "quick_add", icon: "bolt", title: qsTr("Quick Add"),
          subtitle: qsTr("Complete payment instantly") },
        { key: "add_to_credit", icon: "credit_card", title: qsTr("Add to Credit"),
          subtitle: qsTr("Add to customer credit account") },
        { key: "associate_client", icon: "person_link", title: qsTr("Associate with Client"),
          subtitle: qsTr("Link purchase to specific client") }
    ]
    readonly property var details: ({
        "quick_add": [qsTr("Quick Payment"), qsTr("Complete payment instantly with change calculation")],
        "add_to_credit": [qsTr("Credit Payment"), qsTr("Enter amount paid and client information")],
        "associate_client": [qsTr("Client Association"), qsTr("Select client to associate this purchase")]
    })

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: ColorScheme.outlineVariant

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Units.spacingLarge
        spacing: Units.spacingRegular

        Label {
            textFormat: Text.PlainText
            text: qsTr("Select Payment Method")
            font.weight: Font.DemiBold
            color: ColorScheme.onSurface
        }

        Repeater {
            // By count: a language change retranslates the tiles instead of rebuilding them.
            model: box.methods.length

            PaymentMethodTile {
                required property int index
                readonly property var modelData: box.methods[index]
                Layout.fillWidth: true
                objectName: "methodTile_" + modelData.key
                iconName: modelData.icon
                title: modelData.title
                subtitle: modelData.subtitle
                chosen: box.checkout.paymentMethodKey === modelData.key
                onClicked: box.methodTapped(modelData.key)
            }
        }

        ColumnLayout {
            objectName: "methodDetails"
            Layout.fillWidth: true
            visible: box.checkout.paymentMethodKey !== ""
            spacing: Units.spacingCompact

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: ColorScheme.outlineVariant
            }
            Label {
                textFormat: Text.PlainText
                objectName: "methodDetailsHeading"
                text: box.checkout.paymentMethodKey !== "" ? box.details[box.checkout.paymentMethodKey][0] : ""
                font.weight: Font.DemiBold
                color: ColorScheme.onSurface
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: box.checkout.paymentMethodKey !== "" ? box.details[box.checkout.paymentMethodKey][1] : ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: ColorScheme.onSurfaceVariant
            }
            OutlinedTextField {
                id: amountPaid
                objectName: "amountPaidField"
                Layout.fillWidth: true
                visible: box.checkout.paymentMethodKey === "add_to_credit"
                placeholderText: qsTr("Amount paid")
                text: box.checkout.amountPaidText
                onTextChanged: box.checkout.amountPaidText = text

                // Emptied after a sale: show it even once the field was typed in.
                Connections {
                    target: box.checkout
                    function onAmountPaidTextChanged() {
                        if (amountPaid.text !== box.checkout.amountPaidText)
                            amountPaid.text = box.checkout.amountPaidText
                    }
                }
                suffix: Component {
                    Label {
                        textFormat: Text.PlainText
                        text: "DA"
                        rightPadding: Units.spacingMedium
                        color: ColorScheme.onSurfaceVariant
                    }
                }
            }
        }
    }
}

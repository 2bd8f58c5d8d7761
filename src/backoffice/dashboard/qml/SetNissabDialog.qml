import QtQuick
import QtQuick.Controls
import Kavorlent.Common
import Kavorlent.Backoffice

// Sets the zakat threshold: Enter in the field keeps the typed number; the dialog stays open.
Dialog {
    id: dialog

    readonly property alias nissabField: nissabField

    title: qsTr("Set Nissab")
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (Overlay.overlay ? Overlay.overlay.width : 400) - 32)
    onAboutToShow: nissabField.text = Format.plainNumber(DashboardProvider.nissab)

    contentItem: OutlinedTextField {
        id: nissabField
        objectName: "nissabField"
        label: qsTr("Nissab Value")
        radius: 15
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onTextEdited: errorText = ""
        onAccepted: {
            switch (DashboardProvider.setNissabText(text)) {
            case DashboardProvider.NissabSet:
                break
            case DashboardProvider.NissabNotSaved:
                // The typed value stays, to be set again once the file can take it.
                ShortMessage.show(qsTr("Error: ") + qsTr("The nissab could not be saved in the preferences"))
                break
            case DashboardProvider.NissabBeyondCents:
                errorText = qsTr("Please enter an amount with at most two decimals")
                break
            default:
                errorText = qsTr("Please enter an amount from 0 to %1").arg(Format.maximumAmount.toFixed(0))
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}

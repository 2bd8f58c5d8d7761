import QtQuick
import QtQuick.Controls
import Kavorlent.Common

// A client's circle: the first letter of the name in capitals, its frame and the badge in
// its corner in one colour (blue when the account's first sale is paid, orange when it is
// not, the theme's colour without sales); the badge counts the unpaid sales. An account
// that could not be read shows "!" in the error colour, never a count of 0.
Avatar {
    id: avatar

    property int unpaidCount
    // "paid", "unpaid" or "none".
    property string badgeTone: "none"
    // Why the account could not be read; "" when it could.
    property string error
    readonly property color toneColor: error !== "" ? ColorScheme.error
                                       : badgeTone === "paid" ? "#1e88e5"
                                       : badgeTone === "unpaid" ? "#fb8c00" : ColorScheme.primary

    size: 48
    border.width: 2
    border.color: toneColor

    Rectangle {
        objectName: "badge"
        readonly property alias count: badgeLabel.text
        // In the corner after the reading side, also right to left.
        x: avatar.LayoutMirroring.enabled ? -width * 0.2 : avatar.width - width * 0.8
        y: -height * 0.2
        width: Math.max(height, badgeLabel.implicitWidth + 8)
        height: 20
        radius: height / 2
        color: avatar.toneColor

        Label {
            id: badgeLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: avatar.error !== "" ? "!" : String(avatar.unpaidCount)
            color: "white"
            font.pixelSize: Units.fontCaption
            font.bold: true
        }
    }
}

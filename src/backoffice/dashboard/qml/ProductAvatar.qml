import QtQuick
import Kavorlent.Common

// A product's round picture on the dashboard, or the first character of its name as it
// stands; "?" for an empty name.
Avatar {
    border.width: 1
    border.color: ColorScheme.primary
    clip: true
    pictureMargins: 1
    upperCase: false
    emptyText: "?"
    letterSize: 0
    letterBold: false
}

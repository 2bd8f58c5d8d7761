pragma Singleton
import QtQuick

// The status colours of the sales and credit pages.
QtObject {
    readonly property color green: "#2e7d32"
    readonly property color orange: "#ef6c00"
    readonly property color red: "#c62828"
    readonly property color blue: "#1565c0"
}

pragma Singleton
import QtQuick
import Kavorlent.Common
import Kavorlent.Backoffice

// The fixed status colours of the worker pages, lighter on a dark scheme.
QtObject {
    readonly property color green: ColorScheme.dark ? "#81c784" : "#2e7d32"
    readonly property color red: ColorScheme.dark ? "#e57373" : "#c62828"
    readonly property color blue: ColorScheme.dark ? "#64b5f6" : "#1565c0"
}

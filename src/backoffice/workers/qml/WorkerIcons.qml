pragma Singleton
import QtQuick

// Addresses of the line icons of the worker pages (workers/icons), by name.
QtObject {
    function url(name) {
        return name ? "qrc:/qt/qml/Kavorlent/Backoffice/workers/icons/" + name + ".svg" : ""
    }
}

pragma Singleton
import QtQuick

// Addresses of the sales screens' own line icons (src/sales/icons), by name.
QtObject {
    function url(name) {
        return name ? "qrc:/qt/qml/Kavorlent/Sales/icons/" + name + ".svg" : ""
    }
}

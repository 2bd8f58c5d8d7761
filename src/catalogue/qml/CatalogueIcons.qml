pragma Singleton
import QtQuick

// Addresses of the catalogue's own line icons (src/catalogue/icons), by name.
QtObject {
    function url(name) {
        return name ? "qrc:/qt/qml/Kavorlent/Catalogue/icons/" + name + ".svg" : ""
    }
}

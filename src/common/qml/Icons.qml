pragma Singleton
import QtQuick

// Addresses of the program's own line icons (src/common/icons), by name.
QtObject {
    function url(name) {
        return name ? "qrc:/qt/qml/Kavorlent/Common/icons/" + name + ".svg" : ""
    }
}

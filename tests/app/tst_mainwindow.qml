import QtQuick
import QtTest
import Kavorlent.App
import "../support"

KavorlentTestCase {
    name: "MainWindow"

    Component {
        id: mainComponent
        Main {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_title() {
        const window = createTemporaryObject(mainComponent, null)
        verify(window)
        compare(window.title, "Kavorlent")
    }
}

import QtQuick
import QtQuick.Controls
import QtTest
import "../support"

// The mouse wheel over a popup opened on top of a modal one: it moves the lists of the
// popup it lands in, innermost first, and never what lies under that popup.
KavorlentTestCase {
    id: testCase
    name: "StackedPopupWheel"
    width: 1000
    height: 800
    visible: true

    Component {
        id: lowerComponent
        Popup {
            readonly property alias list: lowerList
            parent: Overlay.overlay
            anchors.centerIn: parent
            width: 700
            height: 700
            modal: true
            contentItem: ListView {
                id: lowerList
                clip: true
                model: 100
                delegate: ItemDelegate { width: ListView.view.width; text: "lower " + index }
            }
        }
    }

    // A form (an outer flickable) holding a list, as the dialogs do.
    Component {
        id: upperComponent
        Popup {
            property int rows: 100
            readonly property alias list: upperList
            readonly property alias outer: outerFlick
            parent: Overlay.overlay
            anchors.centerIn: parent
            width: 400
            height: 400
            modal: true
            contentItem: Flickable {
                id: outerFlick
                clip: true
                contentHeight: 1200
                ListView {
                    id: upperList
                    width: parent.width
                    height: 300
                    clip: true
                    model: rows
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: ItemDelegate { width: ListView.view.width; text: "upper " + index }
                }
            }
        }
    }

    function turnWheel(x, y) {
        for (let turn = 0; turn < 3; ++turn)
            mouseWheel(testCase.Window.window.contentItem, x, y, 0, -120)
    }

    function centreOf(item) {
        return item.mapToItem(testCase.Window.window.contentItem, item.width / 2, item.height / 2)
    }

    function test_wheelOverTheUpperPopup_data() {
        return [
            // A list with rows to show moves itself.
            { tag: "modal list", modal: true, rows: 100, moves: "list" },
            { tag: "non-modal list", modal: false, rows: 100, moves: "list" },
            // A list with nothing more to show leaves the turn to the form around it.
            { tag: "short list", modal: true, rows: 3, moves: "outer" },
        ]
    }

    function test_wheelOverTheUpperPopup(data) {
        const lower = createTemporaryObject(lowerComponent, testCase)
        lower.open()
        tryCompare(lower, "opened", true)
        const upper = createTemporaryObject(upperComponent, testCase,
                                            { modal: data.modal, rows: data.rows })
        upper.open()
        tryCompare(upper, "opened", true)
        tryVerify(() => upper.list.itemAtIndex(0) !== null)

        const centre = centreOf(upper.list)
        turnWheel(centre.x, centre.y)
        const moved = data.moves === "list" ? upper.list : upper.outer
        const still = data.moves === "list" ? upper.outer : upper.list
        tryVerify(() => moved.contentY > moved.originY + 20, 2000, "contentY " + moved.contentY)
        compare(still.contentY, still.originY)
        compare(lower.list.contentY, lower.list.originY)
    }

    // Beside the upper modal popup, over its dimming: nothing moves, the lower list included.
    function test_wheelBesideAModalPopupMovesNothing() {
        const lower = createTemporaryObject(lowerComponent, testCase)
        lower.open()
        tryCompare(lower, "opened", true)
        const upper = createTemporaryObject(upperComponent, testCase)
        upper.open()
        tryCompare(upper, "opened", true)

        const beside = lower.list.mapToItem(testCase.Window.window.contentItem, 40, 40)
        turnWheel(beside.x, beside.y)
        // A turn that reached a list would have set it moving at once.
        verify(!lower.list.moving && !upper.list.moving && !upper.outer.moving)
    }
}

import QtQuick
import QtQuick.Templates as T

// One save per press of a form's save button: a press that lands while a save runs, or once
// the save has started to close its form (the second press of a double-click lands on the
// closing dialog), stores nothing. Bind the button's `enabled` to `ready` and run the save
// through run().
//
// A row's own action (a card's end button, a sign-out, a delete) goes through runOnRow():
// the rows are read again at once and the next one slides under the pointer, so presses
// are ignored until the list has been read again (call listRead() at its change signal) and
// the platform's double-click interval has passed. Only the row pressed first is changed.
QtObject {
    id: guard

    // The dialog of the form; once it starts to close, no save runs until it opens again.
    property T.Popup form: null
    property bool running: false
    property bool closing: false
    // Set by runOnRow() until listRead() is called.
    property bool awaitingRead: false
    readonly property bool settling: awaitingRead || settleTimer.running
    readonly property bool ready: !running && !closing && !settling

    // Runs save() unless a save runs or the form is closing; gives whether it ran.
    function run(save) {
        if (!ready)
            return false
        perform(save)
        return true
    }

    // Runs action() on a row unless a press is still settling; gives whether it ran.
    function runOnRow(action) {
        if (!ready)
            return false
        // Before the action: its list may be read again inside it.
        awaitingRead = true
        settleTimer.restart()
        perform(action)
        return true
    }

    function perform(action) {
        running = true
        try {
            action()
        } finally {
            running = false
        }
    }

    // The list the rows come from was read again.
    function listRead() {
        awaitingRead = false
    }

    readonly property Timer settleTimer: Timer {
        interval: Qt.styleHints.mouseDoubleClickInterval
    }

    readonly property Connections formState: Connections {
        target: guard.form
        function onAboutToHide() { guard.closing = true }
        function onAboutToShow() { guard.closing = false }
    }
}

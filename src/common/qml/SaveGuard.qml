import QtQuick
import QtQuick.Templates as T

// One save per press of a form's save button: a press that lands while a save runs, or once
// the save has started to close its form (the second press of a double-click lands on the
// closing dialog), stores nothing. Bind the button's `enabled` to `ready` and run the save
// through run().
QtObject {
    id: guard

    // The dialog of the form; once it starts to close, no save runs until it opens again.
    property T.Popup form: null
    property bool running: false
    property bool closing: false
    readonly property bool ready: !running && !closing

    // Runs save() unless a save runs or the form is closing; gives whether it ran.
    function run(save) {
        if (!ready)
            return false
        running = true
        try {
            save()
        } finally {
            running = false
        }
        return true
    }

    readonly property Connections formState: Connections {
        target: guard.form
        function onAboutToHide() { guard.closing = true }
        function onAboutToShow() { guard.closing = false }
    }
}

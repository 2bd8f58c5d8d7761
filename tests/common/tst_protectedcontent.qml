import QtQuick
import QtQuick.Controls
import QtTest
import Kavorlent.Common
import Kavorlent.AppTesting
import "../support"

KavorlentTestCase {
    id: testCase
    name: "ProtectedContent"
    width: 1000
    height: 700
    visible: true

    Component {
        id: gateComponent
        ProtectedContentGate {
            width: 400
            height: 300
            property int presses: 0
            Button {
                objectName: "secretButton"
                anchors.centerIn: parent
                text: "Profit"
                onClicked: parent.parent.presses++
            }
        }
    }
    // Figures in pure red on white: a drawn figure shows as pure red pixels.
    Component {
        id: figuresComponent
        ProtectedContentGate {
            width: 400
            height: 200
            Rectangle {
                anchors.fill: parent
                color: "white"
                Label {
                    anchors.centerIn: parent
                    text: "184 250.75"
                    color: "#FF0000"
                    font.pixelSize: 40
                    font.bold: true
                }
            }
        }
    }
    Component {
        id: lockButtonComponent
        LockContentButton {
            x: 900
            y: 10
        }
    }

    function init() {
        failOnWarning(/.?/)
        ShellTestShop.reset()
        ShortMessage.hide()
    }

    function pinDialogOf(gate) {
        return findChild(gate, "pinDialog")
    }

    function openPinDialog(gate) {
        mouseClick(findChild(gate, "unlockButton"))
        const dialog = pinDialogOf(gate)
        tryCompare(dialog, "opened", true)
        return dialog
    }

    // Empties a PIN field, then types into it after a click, as the owner does.
    function enterPin(field, pin) {
        field.text = ""
        clickAndType(field, pin)
    }

    function choosePin(gate, pin) {
        const dialog = openPinDialog(gate)
        verify(dialog.choosing)
        enterPin(findChild(dialog, "pinField"), pin)
        enterPin(findChild(dialog, "repeatField"), pin)
        mouseClick(findChild(dialog, "verifyButton"))
        tryCompare(dialog, "visible", false)
    }

    function lockFromButton(button) {
        mouseClick(button)
        const confirmation = findChild(button, "lockConfirmation")
        tryCompare(confirmation, "opened", true)
        mouseClick(findChild(confirmation, "confirmLockButton"))
        tryCompare(confirmation, "visible", false)
    }

    function test_firstRunIsLockedAndCancelKeepsIt() {
        const gate = createTemporaryObject(gateComponent, testCase)
        verify(!gate.unlocked)
        verify(findChild(gate, "veil").visible)

        // The content under the veil takes no press and no focus.
        mouseClick(findChild(gate, "secretButton"))
        compare(gate.presses, 0)
        verify(!findChild(gate, "secretButton").enabled)

        const dialog = openPinDialog(gate)
        verify(dialog.choosing) // no PIN yet: the owner chooses one
        mouseClick(testCase, 5, 5) // outside: nothing
        verify(dialog.opened)
        mouseClick(findChild(dialog, "cancelButton"))
        tryCompare(dialog, "visible", false)
        verify(!gate.unlocked)
        verify(!ShellTestShop.preference("app_pin_verified"))
    }

    function redFigurePixels(gate) {
        const image = grabImage(gate)
        let count = 0
        for (let y = 0; y < image.height; y += 2) {
            for (let x = 0; x < image.width; x += 2) {
                const pixel = image.pixel(x, y)
                if (pixel.r > 0.6 && pixel.g < 0.25 && pixel.b < 0.25)
                    ++count
            }
        }
        return count
    }

    function test_lockedFiguresAreNotDrawn() {
        const gate = createTemporaryObject(figuresComponent, testCase)
        waitForRendering(gate)
        compare(redFigurePixels(gate), 0)

        compare(PinLock.choosePin("2468", "2468"), PinLock.PinChosen)
        const open = createTemporaryObject(figuresComponent, testCase, { y: 250 })
        verify(open.unlocked)
        waitForRendering(open)
        verify(redFigurePixels(open) > 0)
    }

    function test_choosingAPin() {
        const gate = createTemporaryObject(gateComponent, testCase)
        const dialog = openPinDialog(gate)
        enterPin(findChild(dialog, "pinField"), "1234")
        enterPin(findChild(dialog, "repeatField"), "1243")
        mouseClick(findChild(dialog, "verifyButton"))
        compare(findChild(dialog, "repeatField").errorText, "The two PINs do not match")
        verify(dialog.opened)

        enterPin(findChild(dialog, "pinField"), "12")
        enterPin(findChild(dialog, "repeatField"), "12")
        mouseClick(findChild(dialog, "verifyButton"))
        compare(findChild(dialog, "repeatField").errorText, "The PIN must be four digits")

        enterPin(findChild(dialog, "pinField"), "1234")
        enterPin(findChild(dialog, "repeatField"), "1234")
        mouseClick(findChild(dialog, "verifyButton"))
        tryCompare(dialog, "visible", false)
        verify(gate.unlocked)
        verify(!findChild(gate, "veil").visible)
        compare(ShellTestShop.preference("app_pin_verified"), true)
        const stored = ShellTestShop.preference("app_pin_hash")
        verify(stored.startsWith("pbkdf2-sha256:"))
        verify(stored.indexOf("1234") < 0)

        mouseClick(findChild(gate, "secretButton"))
        compare(gate.presses, 1)
    }

    function test_wrongPinKeepsTheTextThenTheRightOneUnlocks() {
        const first = createTemporaryObject(gateComponent, testCase)
        choosePin(first, "2580")
        PinLock.lockProtectedContent()
        verify(!first.unlocked)

        const gate = createTemporaryObject(gateComponent, testCase, { x: 450 })
        verify(!gate.unlocked)
        const dialog = openPinDialog(gate)
        verify(!dialog.choosing)
        compare(dialog.title, "Enter PIN Code")
        const field = findChild(dialog, "pinField")
        enterPin(field, "2589")
        mouseClick(findChild(dialog, "verifyButton"))
        compare(field.errorText, "Invalid PIN")
        compare(field.text, "2589")
        verify(dialog.opened)
        compare(ShellTestShop.preference("app_pin_verified"), false)

        keyClick(Qt.Key_Backspace)
        keyClick("0")
        keyClick(Qt.Key_Return) // Enter verifies too
        tryCompare(dialog, "visible", false)
        verify(gate.unlocked)
        // Only this gate opened; the other stays locked until it is made anew or unlocked.
        verify(!first.unlocked)
    }

    function test_unlockedSurvivesARestart() {
        compare(PinLock.choosePin("2468", "2468"), PinLock.PinChosen)
        compare(ShellTestShop.preference("app_pin_verified"), true)
        const gate = createTemporaryObject(gateComponent, testCase)
        verify(gate.unlocked)
    }

    function test_unlockedFlagCountsOnlyWithAPin_data() {
        return [
            { tag: "no PIN", hash: undefined },
            { tag: "unreadable PIN", hash: "pbkdf2-sha256:100000:junk" }
        ]
    }

    function test_unlockedFlagCountsOnlyWithAPin(data) {
        if (data.hash !== undefined)
            ShellTestShop.setPreference("app_pin_hash", data.hash)
        ShellTestShop.setPreference("app_pin_verified", true)
        const gate = createTemporaryObject(gateComponent, testCase)
        verify(!gate.unlocked)
        // A PIN is chosen as at the first use.
        choosePin(gate, "9512")
        verify(gate.unlocked)
        verify(ShellTestShop.preference("app_pin_hash").startsWith("pbkdf2-sha256:100000:"))
    }

    function test_lockThatCannotBeSavedSaysSoAndHolds() {
        const gate = createTemporaryObject(gateComponent, testCase)
        choosePin(gate, "1470")
        const button = createTemporaryObject(lockButtonComponent, testCase)
        if (!ShellTestShop.setPreferencesWritable(false))
            skip("this system cannot stop a file from growing")
        // Once from the lock, once from the gate it relocks.
        ignoreWarning(/could not write "app_pin_verified"/)
        ignoreWarning(/could not write "app_pin_verified"/)
        lockFromButton(button)
        ShellTestShop.setPreferencesWritable(true)
        verify(!gate.unlocked)
        verify(ShortMessage.shown)
        compare(ShortMessage.text,
                "The lock could not be saved in the preferences: it holds only until the program is closed")

        // The file still says unlocked; a gate made later in this run stays locked all the same.
        compare(ShellTestShop.preference("app_pin_verified"), true)
        const later = createTemporaryObject(gateComponent, testCase, { x: 450 })
        verify(!later.unlocked)

        // Until the owner gives the PIN again.
        const dialog = openPinDialog(later)
        enterPin(findChild(dialog, "pinField"), "1470")
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", false)
        verify(later.unlocked)
        verify(createTemporaryObject(gateComponent, testCase, { y: 350 }).unlocked)
    }

    function test_wrongPinsMakeTheDialogWait() {
        const gate = createTemporaryObject(gateComponent, testCase)
        choosePin(gate, "3690")
        PinLock.lockProtectedContent()
        const dialog = openPinDialog(gate)
        const field = findChild(dialog, "pinField")
        const verifyButton = findChild(dialog, "verifyButton")
        for (const wrong of ["0000", "1111"]) {
            enterPin(field, wrong)
            keyClick(Qt.Key_Return)
            compare(field.errorText, "Invalid PIN")
            verify(verifyButton.enabled)
        }
        enterPin(field, "2222")
        keyClick(Qt.Key_Return)
        const waitText = /^Too many wrong PINs\. Try again in ([0-9]+) s\.$/
        verify(waitText.test(field.errorText), field.errorText)
        const seconds = Number(waitText.exec(field.errorText)[1])
        verify(seconds > 0 && seconds <= 30, seconds)
        verify(!verifyButton.enabled)

        // Enter during the wait does not look at the PIN, not even the right one.
        enterPin(field, "3690")
        keyClick(Qt.Key_Return)
        verify(dialog.opened)
        verify(!gate.unlocked)
        mouseClick(findChild(dialog, "cancelButton"))
        tryCompare(dialog, "visible", false)

        // The wait is kept: a dialog opened later, as after a restart, shows it at once.
        const later = createTemporaryObject(gateComponent, testCase, { x: 450 })
        const again = openPinDialog(later)
        verify(waitText.test(findChild(again, "pinField").errorText))
        verify(!findChild(again, "verifyButton").enabled)
    }

    // One wrong PIN is one try however hurriedly it is sent, so a slip does not bring the
    // wait closer: a double click on Verify, or Enter pressed three times. A PIN typed anew
    // is a new try; the right one, pressed twice, unlocks.
    function test_oneEntryIsOneTry_data() {
        return [
            { tag: "Verify pressed twice", enter: false },
            { tag: "Enter pressed three times", enter: true },
        ]
    }

    function test_oneEntryIsOneTry(data) {
        const gate = createTemporaryObject(gateComponent, testCase)
        choosePin(gate, "3690")
        PinLock.lockProtectedContent()
        const dialog = openPinDialog(gate)
        const field = findChild(dialog, "pinField")
        const verifyButton = findChild(dialog, "verifyButton")
        const send = () => {
            if (!data.enter)
                return pressTwice(verifyButton)
            field.forceActiveFocus()
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Return)
        }
        const failures = () => Number(ShellTestShop.preference("app_pin_failures"))

        enterPin(field, "0000")
        send()
        compare(failures(), 1)
        compare(field.errorText, "Invalid PIN")
        compare(field.text, "0000")
        verify(verifyButton.enabled)

        enterPin(field, "1111")
        send()
        compare(failures(), 2)

        enterPin(field, "3690")
        send()
        tryCompare(dialog, "visible", false)
        verify(gate.unlocked)
    }

    function test_lockRelocksEveryGateEachTime() {
        const one = createTemporaryObject(gateComponent, testCase)
        choosePin(one, "1357")
        const two = createTemporaryObject(gateComponent, testCase, { x: 450 })
        verify(two.unlocked)
        const button = createTemporaryObject(lockButtonComponent, testCase)

        // "Cancel" changes nothing.
        mouseClick(button)
        const confirmation = findChild(button, "lockConfirmation")
        tryCompare(confirmation, "opened", true)
        mouseClick(findChild(confirmation, "cancelLockButton"))
        tryCompare(confirmation, "visible", false)
        verify(one.unlocked && two.unlocked)

        lockFromButton(button)
        verify(!one.unlocked && !two.unlocked)
        compare(ShellTestShop.preference("app_pin_verified"), false)

        // Twice in a row, the second within the signal's 100 ms.
        one.unlocked = true
        two.unlocked = true
        PinLock.lockProtectedContent()
        verify(!one.unlocked && !two.unlocked)
        one.unlocked = true
        PinLock.lockProtectedContent()
        verify(!one.unlocked)

        // A gate made after the lock stays locked.
        const three = createTemporaryObject(gateComponent, testCase, { y: 350 })
        verify(!three.unlocked)
    }
}

import QtQuick
import QtTest

// The program started again on the files credit_in_cents.qml left: the paid account reads
// back to the cent on every page.
CreditDriver {
    name: "CreditAfterRestart"

    function initTestCase() {
        startProgram()
    }

    function cleanupTestCase() {
        quitProgram()
    }

    function test_accountStillPaid() {
        checkAccountShown("9.0", "9.0", "0.0", "Paid")
    }
}

import QtQuick
import QtTest

// The credit scenario's shopkeeper: pays on the credit page and reads the one client's
// account wherever the window shows it.
ShopDriver {
    // A payment typed into the credit page's update dialog for the first account.
    function pay(amount) {
        const page = goTo(5)
        tryCompare(page.table, "count", 1, 5000)
        click(page.table.rowAt(0))
        click(waitFor("updateCreditButton"))
        retype(waitFor("amountField"), amount)
        click(onScreen("updateButton"))
        // The payment closes both dialogs.
        tryVerify(() => onScreen("updateCreditButton") === null, 5000, "payment of " + amount)
    }

    // The account as the credit page's row and Credit Data dialog, the clients page's row,
    // and the client's profile and credit tabs show it: each figure as the plain text of a
    // whole number of cents, never a float's leftover.
    function checkAccountShown(amount, paid, left, status) {
        const credit = goTo(5)
        tryCompare(credit.table, "count", 1, 5000)
        tryCompare(find(credit.table.rowAt(0), "amountLeftLabel"), "text", left)
        click(credit.table.rowAt(0))
        compare(waitFor("amountLeftTile").subtitles[0], left)
        compare(onScreen("amountTile").subtitles[0], amount)
        compare(onScreen("amountPaidTile").subtitles[0], paid)
        compare(onScreen("statusTile").title, status)
        if (status !== "Paid") {
            click(onScreen("updateCreditButton"))
            compare(waitFor("amountField").noteText, "Max Amount is " + left)
            click(onScreen("cancelButton"))
            tryVerify(() => onScreen("amountField") === null)
        }
        closePopupOf("amountLeftTile")

        const clients = goTo(6)
        tryCompare(clients.table, "count", 1, 5000)
        compare(find(clients.table.rowAt(0), "amountLeftLabel").text, left)
        click(clients.table.rowAt(0))
        compare(find(waitFor("totalCreditTile"), "tileTitle").text, left)
        click(onScreen("creditTab"))
        compare(find(waitFor("accountAmountTile"), "tileSubtitle").text, amount)
        compare(find(onScreen("amountPaidTile"), "tileSubtitle").text, paid)
        compare(find(onScreen("amountLeftTile"), "tileSubtitle").text, left)
        closePopupOf("creditTab")
    }
}

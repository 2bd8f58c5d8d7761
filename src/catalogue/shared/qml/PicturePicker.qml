import QtQuick
import QtQuick.Dialogs
import Kavorlent.Common
import Kavorlent.Catalogue

// Lets the user choose one picture file for a product or a supplier. Emits picked(text) with
// the file's Base64 text, or nothingPicked() when the dialog was cancelled or the file could
// not be used (a file too large is refused with a message).
FileDialog {
    id: picker
    objectName: "picturePicker"

    signal picked(string picture)
    signal nothingPicked()

    // The outcome of a chosen file; the forms' tests call it with a file of their own.
    function useFile(file) {
        const read = PictureFiles.readPicture(file)
        if (read.outcome === PictureFiles.Read) {
            picked(read.picture)
            return
        }
        if (read.outcome === PictureFiles.TooLarge)
            ShortMessage.show(qsTr("The picture is larger than 8 MiB and was not kept"))
        nothingPicked()
    }

    fileMode: FileDialog.OpenFile
    nameFilters: ["*.png *.jpg *.jpeg *.gif *.bmp *.webp"]
    onAccepted: useFile(selectedFile)
    onRejected: {
        PictureFiles.noteCancelled()
        nothingPicked()
    }
}

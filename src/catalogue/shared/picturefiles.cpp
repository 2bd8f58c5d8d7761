/*
 * Loads a picked file into memory up to a size bound and returns its text together with an
 * outcome. Every path gives a map with both keys, and the picture is empty when reading failed or
 * the file was too large, so QML can read the result without testing for missing keys. Details of
 * a failure go only to the debug log.
 */
#include "picturefiles.h"

#include "cataloguelog.h"
#include "picture.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace kavorlent {

QVariantMap PictureFiles::readPicture(const QUrl &file) const
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    qCDebug(lcCatalogue).noquote() << "File picked: " + QFileInfo(path).fileName();
    qCDebug(lcCatalogue).noquote() << "File path: " + path;

    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        qCDebug(lcCatalogue).noquote() << "Error reading file bytes: " + input.errorString();
        return { { QStringLiteral("outcome"), Unreadable },
            { QStringLiteral("picture"), QString() } };
    }
    // Reading one byte past the bound tells a too large file without loading all of it.
    const QByteArray bytes = input.read(maximumFileBytes + 1);
    // Checked before the size, because a failed read can return only part of the file, which would
    // otherwise pass as a complete picture.
    if (input.error() != QFileDevice::NoError) {
        qCDebug(lcCatalogue).noquote() << "Error reading file bytes: " + input.errorString();
        return { { QStringLiteral("outcome"), Unreadable },
            { QStringLiteral("picture"), QString() } };
    }
    // A file of exactly 8388608 bytes is accepted; one byte more is refused.
    if (bytes.size() > maximumFileBytes) {
        qCDebug(lcCatalogue).noquote()
            << "Error reading file bytes: the file is larger than" << maximumFileBytes << "bytes";
        return { { QStringLiteral("outcome"), TooLarge },
            { QStringLiteral("picture"), QString() } };
    }
    qCDebug(lcCatalogue).noquote() << "File bytes read from path";
    return { { QStringLiteral("outcome"), Read },
        { QStringLiteral("picture"), pictureText(bytes) } };
}

void PictureFiles::noteCancelled() const
{
    qCDebug(lcCatalogue).noquote() << "No file picked";
}

} // namespace kavorlent

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

namespace kavorlent {

// Reads the picture file the user chose for a product or a supplier into the Base64
// text that the records store. The file dialog itself is the forms' (QML).
class PictureFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Records hold pictures as text inside a record of at most 16 MiB; Base64 grows a
    // file by a third, so 8 MiB of file keeps a record well inside that bound.
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;

    enum Outcome {
        Read, // `picture` holds the file's Base64 text
        Unreadable, // the file could not be read: no picture
        TooLarge, // over maximumFileBytes: no picture, the user is told
    };
    Q_ENUM(Outcome)

    using QObject::QObject;

    // { outcome: Outcome, picture: Base64 text or "" }.
    Q_INVOKABLE QVariantMap readPicture(const QUrl &file) const;
    // The user closed the file dialog without choosing.
    Q_INVOKABLE void noteCancelled() const;
};

} // namespace kavorlent

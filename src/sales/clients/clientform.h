#pragma once

#include "clientrecord.h"
#include "recordsaver.h"

#include <QObject>
#include <QQmlEngine>

namespace kavorlent {

// The saves of the client form: a new client with its credit account, and the changes to
// one. A save that the store refuses changes nothing, the held record included.
class ClientForm : public RecordSaver {
    Q_OBJECT
    QML_ELEMENT

public:
    using RecordSaver::RecordSaver;

    // Stores a new client and its empty credit account, then reloads page 1 of the
    // clients list.
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome createClient(
        const QString &fullName, const QString &phoneNumber, const QString &email);
    // Reads the client again by its id into the record (and the rows showing it), so the
    // edit form is filled from what is stored now. False (lastError says why) when it
    // cannot be read.
    Q_INVOKABLE bool readStored(kavorlent::ClientRecord *record);
    // Stores the changed texts of the client with updatedAt now; the record and its rows
    // change once the store holds the change; then page 1 of the list is reloaded.
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome saveChanges(kavorlent::ClientRecord *record,
        const QString &fullName, const QString &phoneNumber, const QString &email);
};

} // namespace kavorlent

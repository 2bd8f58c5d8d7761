#pragma once

#include <QObject>
#include <QQmlEngine>

#include "recordsaver.h"
#include "supplierrecord.h"

namespace kavorlent {

// The saves of the supplier dialogs: a new supplier, and the changes to one.
class SupplierForm : public RecordSaver {
    Q_OBJECT
    QML_ELEMENT

public:
    using RecordSaver::RecordSaver;

    // Stores a new supplier (picture: Base64 text, or "" for none) and reloads the supplier
    // list.
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome createSupplier(const QString &firstName,
        const QString &lastName, const QString &phonenumber, const QString &email,
        const QString &picture);
    // Reads the supplier again by its id into the record (and the rows showing it), so the
    // edit form is filled from what is stored now. False (lastError says why) when it
    // cannot be read.
    Q_INVOKABLE bool readStored(kavorlent::SupplierRecord *record);
    // Stores the changed fields of the supplier (picture "" keeps the stored one); the
    // record and its rows in the list change only once the store holds the change.
    Q_INVOKABLE kavorlent::RecordSaver::SaveOutcome saveChanges(kavorlent::SupplierRecord *record,
        const QString &firstName, const QString &lastName, const QString &phonenumber,
        const QString &email, const QString &picture);
};

} // namespace kavorlent

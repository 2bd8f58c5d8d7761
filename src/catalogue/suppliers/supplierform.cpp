/*
 * Writes suppliers to the store first and brings the record, the lists and the views in line
 * afterwards. A store exception is logged and becomes the form's last error, and the function
 * returns before anything on screen has been touched.
 */
#include "supplierform.h"

#include "cataloguelog.h"
#include "catalogueservice.h"
#include "clock.h"
#include "storeerror.h"
#include "supplierprovider.h"
#include "supplierrecord.h"
#include "supplierrepository.h"

#include <QDebug>

namespace kavorlent {

RecordSaver::SaveOutcome SupplierForm::createSupplier(const QString &firstName,
    const QString &lastName, const QString &phonenumber, const QString &email,
    const QString &picture)
{
    try {
        // An empty picture text becomes "no picture" rather than a stored empty string.
        CatalogueService().createSupplier(email, firstName, lastName, phonenumber,
            picture.isEmpty() ? std::nullopt : std::optional<QString>(picture));
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not create the supplier:" << QString::fromUtf8(error.what());
        return notSaved(QString::fromUtf8(error.what()));
    }
    // The reload runs later from a timer, so the outcome is returned before the new supplier can
    // appear in the list.
    SupplierProvider::instance()->loadPage();
    return saved();
}

RecordSaver::SaveOutcome SupplierForm::saveChanges(SupplierRecord *record, const QString &firstName,
    const QString &lastName, const QString &phonenumber, const QString &email,
    const QString &picture)
{
    // Without a record the outcome is NotSaved with an empty message, which also clears an earlier
    // error.
    if (!record)
        return notSaved();
    // This is a reference into the shared supplier, so the assignment after the write reaches
    // whatever holds the same pointer.
    Supplier &held = *record->supplier();
    // The change is written from a copy, so a refused write leaves the held record as stored.
    Supplier changed = held;
    changed.firstName = firstName;
    changed.phonenumber = phonenumber;
    changed.email = email;
    changed.lastName = lastName;
    if (!picture.isEmpty())
        changed.picture = picture;
    changed.updatedAt = Clock::now();
    try {
        SupplierRepository().saveWithLinks(changed);
    } catch (const std::exception &error) {
        qCWarning(lcCatalogue).noquote()
            << "could not save the supplier:" << QString::fromUtf8(error.what());
        return notSaved(QString::fromUtf8(error.what()));
    }
    // The held supplier must take the new fields before the next two calls: the views read it
    // again on the signal, and the lists copy from it.
    held = std::move(changed);
    record->notifyChanged();
    SupplierProvider::instance()->refreshSupplier(held);
    return saved();
}

bool SupplierForm::readStored(SupplierRecord *record)
{
    if (!record)
        return false;
    // On failure readStoredInto has already set lastError, which the log line then reads.
    if (!readStoredInto(*record->supplier())) {
        qCWarning(lcCatalogue).noquote() << "could not read the supplier:" << lastError();
        return false;
    }
    record->notifyChanged();
    SupplierProvider::instance()->refreshSupplier(*record->supplier());
    return true;
}

} // namespace kavorlent

#include "supplierform.h"

#include "clock.h"
#include "salesservice.h"
#include "storeerror.h"
#include "supplierprovider.h"
#include "supplierrecord.h"
#include "supplierrepository.h"

#include <QDebug>

namespace kavorlent {

namespace {

QVariantMap outcome(bool saved, const QString &message = QString())
{
    return { { QStringLiteral("saved"), saved }, { QStringLiteral("message"), message } };
}

} // namespace

QVariantMap SupplierForm::createSupplier(const QString &firstName, const QString &lastName,
    const QString &phonenumber, const QString &email, const QString &picture)
{
    try {
        SalesService().createSupplier(email, firstName, lastName, phonenumber,
            picture.isEmpty() ? std::nullopt : std::optional<QString>(picture));
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not create the supplier:" << error.message();
        return outcome(false, error.message());
    }
    SupplierProvider::instance()->loadPage();
    return outcome(true);
}

QVariantMap SupplierForm::saveChanges(SupplierRecord *record, const QString &firstName,
    const QString &lastName, const QString &phonenumber, const QString &email,
    const QString &picture)
{
    if (!record)
        return outcome(false);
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
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not save the supplier:" << error.message();
        return outcome(false, error.message());
    }
    held = std::move(changed);
    record->notifyChanged();
    SupplierProvider::instance()->refreshSupplier(held.id.value());
    return outcome(true);
}

} // namespace kavorlent

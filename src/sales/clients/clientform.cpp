#include "clientform.h"

#include "clientprovider.h"
#include "clock.h"
#include "salesservice.h"
#include "storeerror.h"

#include <QDebug>

namespace kavorlent {

namespace {

QVariantMap outcome(bool saved, const QString &message = QString())
{
    return { { QStringLiteral("saved"), saved }, { QStringLiteral("message"), message } };
}

} // namespace

QVariantMap ClientForm::createClient(
    const QString &fullName, const QString &phoneNumber, const QString &email)
{
    try {
        SalesService().createClient(fullName, phoneNumber, email);
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not create the client:" << error.message();
        return outcome(false, error.message());
    }
    ClientProvider::instance()->loadPage();
    return outcome(true);
}

QVariantMap ClientForm::saveChanges(
    ClientRecord *record, const QString &fullName, const QString &phoneNumber, const QString &email)
{
    if (!record)
        return outcome(false);
    if (fullName.trimmed().isEmpty())
        return outcome(false, QStringLiteral("A client needs a full name."));
    ClientCollection &held = *record->client();
    // Written from a copy, so a refused write leaves the held record as stored.
    ClientCollection changed = held;
    changed.fullName = fullName;
    changed.phoneNumber = phoneNumber;
    changed.email = email;
    changed.updatedAt = Clock::now();
    try {
        SalesService().saveClient(changed);
    } catch (const StoreError &error) {
        qWarning().noquote() << "could not save the client:" << error.message();
        return outcome(false, error.message());
    }
    held = std::move(changed);
    record->notifyChanged();
    ClientProvider::instance()->refreshClient(held.id.value());
    ClientProvider::instance()->loadPage();
    return outcome(true);
}

} // namespace kavorlent

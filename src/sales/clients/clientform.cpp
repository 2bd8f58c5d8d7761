/*
 * Passes the client form's input to the sales service and reads a stored client back into the
 * record that the form holds. A thrown error ends as a log line and an unsaved outcome carrying
 * the same text. The held client is shared with views and dialogs, so it is replaced only after
 * the write has succeeded, and the signal to its views and the refresh of the lists follow from
 * that new state.
 */
#include "clientform.h"

#include "clientprovider.h"
#include "clock.h"
#include "saleslog.h"
#include "salesservice.h"
#include "storeerror.h"

#include <QDebug>

namespace kavorlent {

RecordSaver::SaveOutcome ClientForm::createClient(
    const QString &fullName, const QString &phoneNumber, const QString &email)
{
    try {
        SalesService().createClient(fullName, phoneNumber, email);
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not create the client:" << QString::fromUtf8(error.what());
        return notSaved(QString::fromUtf8(error.what()));
    }
    ClientProvider::instance()->loadPage();
    return saved();
}

RecordSaver::SaveOutcome ClientForm::saveChanges(
    ClientRecord *record, const QString &fullName, const QString &phoneNumber, const QString &email)
{
    if (!record)
        return notSaved();
    // The trimmed text is only tested: a name of spaces is refused, while an accepted one is
    // passed on as typed.
    if (fullName.trimmed().isEmpty())
        return notSaved(QStringLiteral("A client needs a full name."));
    ClientCollection &held = *record->client();
    // Written from a copy, so a refused write leaves the held record as stored.
    ClientCollection changed = held;
    changed.fullName = fullName;
    changed.phoneNumber = phoneNumber;
    changed.email = email;
    changed.updatedAt = Clock::now();
    try {
        SalesService().saveClient(changed);
    } catch (const std::exception &error) {
        qCWarning(lcSales).noquote()
            << "could not save the client:" << QString::fromUtf8(error.what());
        return notSaved(QString::fromUtf8(error.what()));
    }
    // The reference points into the shared client, so its contents change in place for each holder
    // of the pointer. The signal must come after this line, or the views would read the old texts.
    held = std::move(changed);
    record->notifyChanged();
    ClientProvider::instance()->refreshClient(held);
    ClientProvider::instance()->loadPage();
    return saved();
}

bool ClientForm::readStored(ClientRecord *record)
{
    if (!record)
        return false;
    if (!readStoredInto(*record->client())) {
        qCWarning(lcSales).noquote() << "could not read the client:" << lastError();
        return false;
    }
    record->notifyChanged();
    ClientProvider::instance()->refreshClient(*record->client());
    return true;
}

} // namespace kavorlent

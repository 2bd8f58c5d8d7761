#pragma once

#include <QString>

namespace kavorlent {

// Keeps `message` as a holder's last error, telling its change signal only when it differs.
template<class Holder>
void replaceLastError(
    Holder *holder, QString &held, const QString &message, void (Holder::*changed)())
{
    if (held == message)
        return;
    held = message;
    emit(holder->*changed)();
}

} // namespace kavorlent

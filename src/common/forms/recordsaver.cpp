/*
 * Stores the message before returning the outcome, so lastError already matches when the caller
 * sees the result.
 */
#include "recordsaver.h"

#include "lasterror.h"

namespace kavorlent {

RecordSaver::SaveOutcome RecordSaver::finish(SaveOutcome outcome, const QString &message)
{
    replaceLastError(this, m_lastError, message, &RecordSaver::lastErrorChanged);
    return outcome;
}

} // namespace kavorlent

#include "recordsaver.h"

namespace kavorlent {

RecordSaver::SaveOutcome RecordSaver::finish(SaveOutcome outcome, const QString &message)
{
    if (m_lastError != message) {
        m_lastError = message;
        emit lastErrorChanged();
    }
    return outcome;
}

} // namespace kavorlent

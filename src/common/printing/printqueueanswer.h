#pragma once

#include <QString>

namespace kavorlent {

// Qt hands a finished print job to CUPS but drops CUPS's answer, so a queue that refuses
// the job (not accepting jobs, gone, no server) would look like a print that went out.
// This reads that answer back from the CUPS library Qt's print support has loaded.

// Why the print system refused the last request made to it from this thread; empty when
// it accepted it, or where there is no CUPS (the print's own result then stands). Read
// right after a job was handed to a CUPS queue, it is that job's answer.
QString printQueueRefusal();

// Whether the print system's service answers; Unknown where there is no CUPS.
enum class PrintService { Unknown, Running, NotRunning };
PrintService printServiceState();

} // namespace kavorlent

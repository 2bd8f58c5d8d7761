/*
 * Defines the logging category that readInBackground writes failed reads to.
 */
#include "backofficelog.h"

namespace kavorlent {

Q_LOGGING_CATEGORY(lcBackoffice, "kavorlent.backoffice")

} // namespace kavorlent

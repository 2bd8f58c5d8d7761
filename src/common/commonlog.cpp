/*
 * Defines the logging category that the common module's messages go through.
 */
#include "commonlog.h"

namespace kavorlent {

Q_LOGGING_CATEGORY(lcCommon, "kavorlent.common")

} // namespace kavorlent

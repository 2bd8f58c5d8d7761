#include "applog.h"

namespace kavorlent {

Q_LOGGING_CATEGORY(lcApp, "kavorlent.app")

} // namespace kavorlent

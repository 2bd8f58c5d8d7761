/*
 * Gives the module's log messages one name that logging rules can filter.
 */
#include "cataloguelog.h"

namespace kavorlent {

Q_LOGGING_CATEGORY(lcCatalogue, "kavorlent.catalogue")

} // namespace kavorlent

/*
 * Defines the logging category that the sales code's warnings go to.
 */
#include "saleslog.h"

namespace kavorlent {

Q_LOGGING_CATEGORY(lcSales, "kavorlent.sales")

} // namespace kavorlent

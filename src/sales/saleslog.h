#pragma once

#include <QLoggingCategory>

namespace kavorlent {

// The one logging category of this module: "kavorlent.sales".
Q_DECLARE_LOGGING_CATEGORY(lcSales)

} // namespace kavorlent

#pragma once

#include <QLoggingCategory>

namespace kavorlent {

// The one logging category of this module: "kavorlent.backoffice".
Q_DECLARE_LOGGING_CATEGORY(lcBackoffice)

} // namespace kavorlent

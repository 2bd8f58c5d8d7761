#pragma once

#include <QLoggingCategory>

namespace kavorlent {

// The one logging category of this module: "kavorlent.app".
Q_DECLARE_LOGGING_CATEGORY(lcApp)

} // namespace kavorlent

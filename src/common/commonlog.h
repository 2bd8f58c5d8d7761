#pragma once

#include <QLoggingCategory>

namespace kavorlent {

// The one logging category of this module: "kavorlent.common".
Q_DECLARE_LOGGING_CATEGORY(lcCommon)

} // namespace kavorlent

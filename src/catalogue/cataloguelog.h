#pragma once

#include <QLoggingCategory>

namespace kavorlent {

// The one logging category of this module: "kavorlent.catalogue".
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

} // namespace kavorlent

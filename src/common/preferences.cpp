#include "preferences.h"

namespace kavorlent {

std::unique_ptr<QSettings> preferences()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
        QStringLiteral("Kavorlent"), QStringLiteral("Kavorlent"));
}

} // namespace kavorlent

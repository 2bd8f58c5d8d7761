#include "preferences.h"

namespace kavorlent {

std::unique_ptr<QSettings> preferences()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
        QStringLiteral("Kavorlent"), QStringLiteral("Kavorlent"));
}

bool savePreference(const QString &key, const QVariant &value)
{
    auto settings = preferences();
    const QVariant before = settings->value(key);
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    // Handles share unsaved values: put back the one the file still holds.
    if (before.isValid())
        settings->setValue(key, before);
    else
        settings->remove(key);
    return false;
}

bool savePreferenceIfChanged(const QString &key, const QVariant &value)
{
    const QVariant held = preferences()->value(key);
    // The file gives back its texts: compare as it writes them.
    if (held.isValid() && held.toString() == value.toString())
        return true;
    return savePreference(key, value);
}

} // namespace kavorlent

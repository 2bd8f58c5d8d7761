#pragma once

#include <QSettings>

#include <memory>

namespace kavorlent {

// The user's preferences file (one INI file per user): theme, language, PIN lock
// and zakat threshold. Every handle on it sees the others' changes at once.
std::unique_ptr<QSettings> preferences();

// Writes one preference and waits for the file; false when the file did not take it. The
// value is then not kept either, so no later write saves it behind the caller's back.
bool savePreference(const QString &key, const QVariant &value);
// As savePreference, but a value the file already holds is not written again (true).
bool savePreferenceIfChanged(const QString &key, const QVariant &value);

} // namespace kavorlent

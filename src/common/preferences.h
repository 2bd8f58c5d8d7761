#pragma once

#include <QSettings>

#include <memory>

namespace kavorlent {

// The user's preferences file (one INI file per user): theme, language, PIN lock
// and zakat threshold. Every handle on it sees the others' changes at once.
std::unique_ptr<QSettings> preferences();

} // namespace kavorlent

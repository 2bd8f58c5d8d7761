#pragma once

#include <QString>

namespace kavorlent {

// A new random (version 4) UUID text: 36 lower-case characters, 8-4-4-4-12.
QString newRandomUuidText();
// A new time-based (version 1) UUID text, same form.
QString newTimeBasedUuidText();
// A generated product code: the first 15 characters of a new version 4 UUID text.
QString newProductCode();

} // namespace kavorlent

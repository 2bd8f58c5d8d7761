#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace kavorlent {

// A whole number typed into a form (a quantity), read the same way in every language: an
// optional sign and digits, blanks around them ignored; none for anything else and when it does
// not fit 64 bits. Typed money goes through readTypedAmount (money.h).
std::optional<qint64> parseTypedWholeNumber(QStringView text);

} // namespace kavorlent

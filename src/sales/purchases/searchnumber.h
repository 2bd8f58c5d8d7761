#pragma once

#include <QString>

#include <optional>

namespace kavorlent {

// The text read as a whole number (searches by sale or account number); none when it is
// not one, so that it matches no number: walk-in sales carry the client id 0.
inline std::optional<qint64> searchNumber(const QString &text)
{
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    return whole ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace kavorlent

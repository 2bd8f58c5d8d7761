#pragma once

#include <QString>

namespace kavorlent {

// The text read as a whole number, 0 when it is not one (searches by sale or account number).
inline qint64 searchNumber(const QString &text)
{
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    return whole ? number : 0;
}

} // namespace kavorlent

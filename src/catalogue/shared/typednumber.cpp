/*
 * Reads a whole number from typed text, ignoring blanks around it: a pattern admits only digits
 * with an optional sign, then the conversion checks the range.
 */
#include "typednumber.h"

#include <QRegularExpression>
#include <QString>

namespace kavorlent {

std::optional<qint64> parseTypedWholeNumber(QStringView text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = text.trimmed().toString();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Digits alone can still overflow: 9223372036854775808 is one too many for qint64.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace kavorlent

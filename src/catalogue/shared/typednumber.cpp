#include "typednumber.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace kavorlent {

std::optional<double> parseTypedDecimal(QStringView text)
{
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed().toString();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // QString::toDouble reads the C locale whatever the user's language is.
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseTypedWholeNumber(QStringView text)
{
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = text.trimmed().toString();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace kavorlent

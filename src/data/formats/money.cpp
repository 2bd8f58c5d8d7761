#include "money.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace kavorlent {

double roundToCent(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const double cents = std::round(amount * 100.0);
    // Beyond 2^53 cents every double is already whole: no finer step to round to.
    if (!std::isfinite(cents) || std::abs(cents) > 9007199254740992.0)
        return amount;
    const double rounded = cents / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no -0 to show as "-0.0"
}

double lineAmount(double price, qint64 quantity)
{
    return roundToCent(price * double(quantity));
}

double addMoney(double a, double b)
{
    return roundToCent(a + b);
}

double subtractMoney(double a, double b)
{
    return roundToCent(a - b);
}

bool isNothingLeft(double amountLeft)
{
    return std::abs(amountLeft) < 0.005;
}

bool isWholeCents(double amount)
{
    return std::isfinite(amount) && roundToCent(amount) == amount;
}

AmountReading readTypedAmount(QStringView text)
{
    // Western digits only: QString::toDouble reads no others.
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return { TypedAmount::Empty, 0.0 };
    if (!decimal.match(trimmed).hasMatch()) {
        // Many languages write the decimals after a comma (or the Arabic decimal sign):
        // say so rather than "not a number".
        QString pointed = trimmed;
        pointed.replace(QLatin1Char(','), QLatin1Char('.'))
            .replace(QChar(0x066B), QLatin1Char('.'));
        return { decimal.match(pointed).hasMatch() ? TypedAmount::CommaForPoint
                                                   : TypedAmount::NotANumber,
            0.0 };
    }
    // QString::toDouble reads the C locale whatever the user's language is.
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!std::isfinite(value)) // a well-formed number beyond a double: "1e400"
        return { trimmed.startsWith(QLatin1Char('-')) ? TypedAmount::Negative
                                                      : TypedAmount::AboveMaximum,
            0.0 };
    if (value < 0.0)
        return { TypedAmount::Negative, 0.0 };
    if (value > maximumAmount)
        return { TypedAmount::AboveMaximum, 0.0 };
    // A value too small for a double ("1e-400") is read as 0 but not ok: not whole cents.
    if (!ok || !isWholeCents(value))
        return { TypedAmount::BeyondCents, 0.0 };
    return { TypedAmount::Amount, value + 0.0 }; // -0 is 0
}

} // namespace kavorlent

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
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return { TypedAmount::Empty, 0.0 };
    if (!decimal.match(trimmed).hasMatch())
        return { TypedAmount::NotANumber, 0.0 };
    // QString::toDouble reads the C locale whatever the user's language is.
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return { TypedAmount::NotANumber, 0.0 };
    if (value < 0.0)
        return { TypedAmount::Negative, 0.0 };
    if (value > maximumAmount)
        return { TypedAmount::AboveMaximum, 0.0 };
    if (!isWholeCents(value))
        return { TypedAmount::BeyondCents, 0.0 };
    return { TypedAmount::Amount, value + 0.0 }; // -0 is 0
}

} // namespace kavorlent

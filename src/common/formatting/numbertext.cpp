/*
 * Turns numbers into the shop's plain text and refused amounts into their messages. moneyText
 * rounds to the cent before it calls plainNumberText, which by itself keeps all the digits needed
 * to read the value back. Message words are picked first and translated afterwards.
 */
#include "numbertext.h"

#include "money.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kavorlent {

QString plainNumberText(double value)
{
    // NaN and the infinities must leave here, since their text has no exponent for the parsing
    // below.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is handled apart because -0.0 < 0 is false, so the sign step at the end would miss it.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits, read back as digits and a decimal exponent.
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back exactly. It adds no
    // terminator, so result.ptr marks the end.
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto ePos = scientific.find('e');
    std::string digits = scientific.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = int(digits.size());
    // 150 is written "1.5e+02", which gives digits "15", k = 2 and n = 3.
    const int n = std::stoi(scientific.substr(ePos + 1)) + 1; // value = 0.digits x 10^n

    std::string text;
    // For 150 one zero is added, then ".0". 1e20 has n = 21 and still lands here; 1e21 has n = 22
    // and gets an exponent.
    if (k <= n && n <= 21) {
        text = digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        // 105.9 has digits "1059" and n = 3, so the point goes after "105".
        text = digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // 0.05 has digits "5" and n = -1, so one zero follows the point.
        text = "0." + std::string(-n, '0') + digits;
    } else {
        // 1.5e-7 has n = -6 and becomes "1.5e-7"; a single digit gets no point, as in "1e+21".
        text = digits.substr(0, 1);
        if (k > 1)
            text += "." + digits.substr(1);
        const int exponent = n - 1;
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    }
    // The digits came from the absolute value, so the sign is put back here.
    if (value < 0)
        text.insert(0, 1, '-');
    return QString::fromStdString(text);
}

QString invalidFigureText()
{
    return QCoreApplication::translate("Format", "Invalid number");
}

QString moneyText(double value)
{
    return std::isfinite(value) ? plainNumberText(roundToCent(value)) : invalidFigureText();
}

namespace {

// The words of each shared fault, keys of the translation files.
const char *typedAmountFaultWords(TypedAmount outcome)
{
    // QT_TRANSLATE_NOOP just marks the words for the translation files; the caller looks them up,
    // so the language in use at that moment counts.
    switch (outcome) {
    case TypedAmount::NotANumber:
        return QT_TRANSLATE_NOOP("Format", "Please enter a valid number");
    case TypedAmount::CommaForPoint:
        return QT_TRANSLATE_NOOP("Format", "Please use a point, not a comma, before the decimals");
    case TypedAmount::AboveMaximum:
        return QT_TRANSLATE_NOOP("Format", "Please enter an amount from 0 to %1");
    case TypedAmount::BeyondCents:
        return QT_TRANSLATE_NOOP("Format", "Please enter an amount with at most two decimals");
    case TypedAmount::Amount:
    case TypedAmount::Empty:
    case TypedAmount::Negative:
        break;
    }
    return nullptr;
}

} // namespace

QString typedAmountFaultText(TypedAmount outcome, FaultWording wording)
{
    const char *words = typedAmountFaultWords(outcome);
    if (!words)
        return QString();
    QString text = wording == FaultWording::LookedUp ? QCoreApplication::translate("Format", words)
                                                     : QString::fromUtf8(words);
    // This is the one message with a %1; the bound is written without decimals.
    if (outcome == TypedAmount::AboveMaximum)
        text = text.arg(QString::number(maximumAmount, 'f', 0));
    return text;
}

} // namespace kavorlent

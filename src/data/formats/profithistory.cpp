/*
 * Writes, reads and extends the JSON text of a product's profit history. Entries are formatted by
 * hand instead of through QJsonDocument, so that jsonRealText decides how each profit looks;
 * reading goes through Qt's parser. Appending parses the old text only to check it and see whether
 * it is empty, then splices the new entry in before the closing bracket. Bad figures and damaged
 * text both surface as FormatError.
 */
#include "profithistory.h"

#include "storeerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <string>

namespace kavorlent {

QString jsonRealText(double value)
{
    if (!std::isfinite(value))
        throw FormatError(
            QStringLiteral("A profit of %1 cannot be recorded in the profit history.").arg(value));
    // Negative zero is not below 0, so the sign test at the end would lose its minus.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits d1d2...dk and the exponent n with value = 0.d1...dk × 10^n.
    char buffer[32];
    const auto end = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific)
                         .ptr;
    const std::string scientific(buffer, end);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1); // the point after the first digit
    const int k = int(digits.size());
    // Scientific form has one digit before the point, hence the + 1: 150 gives "1.5e+02", so
    // digits "15", k = 2, n = 3.
    const int n = std::stoi(scientific.substr(e + 1)) + 1;

    std::string text;
    if (k <= n && n <= 21) {
        // 150: "15", one zero, ".0".
        text = digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        // 12.5: digits "125", n = 2, split after "12".
        text = digits.substr(0, n) + '.' + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // 0.05: n = -1, so one zero goes between "0." and "5".
        text = "0." + std::string(-n, '0') + digits;
    } else {
        // 1e-7 has n = -6 and lands here, while 1e-6 (n = -5) is still written as 0.000001.
        text = digits.substr(0, 1);
        if (k > 1)
            text += '.' + digits.substr(1);
        text += n - 1 < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(n - 1));
    }
    if (value < 0)
        text.insert(0, 1, '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

namespace {

QString entryText(const ProfitHistoryEntry &entry)
{
    return QStringLiteral("{\"date\":\"") + entry.date.toLocalText()
        + QStringLiteral("\",\"profit\":") + jsonRealText(entry.profit) + QLatin1Char('}');
}

QJsonArray historyArray(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw FormatError(QStringLiteral("The profit history of this product is damaged."));
    return document.array();
}

} // namespace

QString profitHistoryText(const QList<ProfitHistoryEntry> &entries)
{
    QString text = QStringLiteral("[");
    for (const ProfitHistoryEntry &entry : entries) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += entryText(entry);
    }
    return text + QLatin1Char(']');
}

QList<ProfitHistoryEntry> parseProfitHistory(const std::optional<QString> &text)
{
    QList<ProfitHistoryEntry> entries;
    if (!text)
        return entries;
    const QJsonArray array = historyArray(*text);
    entries.reserve(array.size());
    for (const QJsonValue &value : array) {
        const QJsonObject object = value.toObject();
        const QJsonValue date = object.value(QLatin1String("date"));
        const QJsonValue profit = object.value(QLatin1String("profit"));
        const std::optional<DateTime> when = DateTime::fromLocalText(date.toString());
        // A value that is no object became an empty one above, so it is refused only here; one bad
        // entry rejects the whole history.
        if (!value.isObject() || !profit.isDouble() || !when)
            throw FormatError(QStringLiteral("The profit history of this product is damaged."));
        entries.append({ *when, profit.toDouble() });
    }
    return entries;
}

QString appendProfitHistory(const std::optional<QString> &text, ProfitHistoryEntry entry)
{
    const QString added = entryText(entry);
    if (!text)
        return QLatin1Char('[') + added + QLatin1Char(']');
    const bool empty = historyArray(*text).isEmpty();
    // The text is a valid array: its last non-blank character is the closing bracket.
    const qsizetype close = text->lastIndexOf(QLatin1Char(']'));
    // Splicing into an empty array would leave a comma right after the opening bracket.
    if (empty)
        return QLatin1Char('[') + added + QLatin1Char(']');
    return text->left(close) + QLatin1Char(',') + added + QLatin1Char(']');
}

} // namespace kavorlent

#pragma once

#include "datetime.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavorlent {

// One entry of a product's `profitHistory`: when a sale line was recorded and its profit.
struct ProfitHistoryEntry {
    DateTime date;
    double profit = 0.0;
};

// The compact JSON text of a history: [{"date":"2024-01-31 14:05:09.123","profit":150.0}]
// (local date text, shortest round-trip real always with a fraction or exponent).
// Throws FormatError when a profit is not finite, which JSON cannot hold.
QString profitHistoryText(const QList<ProfitHistoryEntry> &entries);

// Reads a history text; a field without a value is an empty history.
// Throws FormatError when the text is not such a JSON array.
QList<ProfitHistoryEntry> parseProfitHistory(const std::optional<QString> &text);

// The history text with one more entry at the end. The entries already there are
// kept exactly as written. Throws FormatError as the two functions above.
QString appendProfitHistory(const std::optional<QString> &text, ProfitHistoryEntry entry);

// The JSON number text of a real: shortest text that reads back to the same value,
// always with a fraction part or an exponent (150.0, 0.1, 1e+21, 1e-7).
// Throws FormatError for NaN and infinities.
QString jsonRealText(double value);

} // namespace kavorlent

// A product's profit history text as a damaged record could hold it: reading it
// must give the entries or a FormatError, never crash; what reads must write back
// and append to the same entries.
#include "profithistory.h"
#include "storeerror.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kavorlent;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameEntries(const QList<ProfitHistoryEntry> &a, const QList<ProfitHistoryEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].profit != b[i].profit || a[i].date != b[i].date)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(QByteArrayView(data, qsizetype(size)));
    QList<ProfitHistoryEntry> entries;
    try {
        entries = parseProfitHistory(text);
    } catch (const FormatError &) {
        return 0;
    }
    const ProfitHistoryEntry added { DateTime::fromMSecsSinceEpoch(1700000000123), 12.5 };
    const QList<ProfitHistoryEntry> appended = parseProfitHistory(appendProfitHistory(text, added));
    require(appended.size() == entries.size() + 1);
    require(sameEntries(appended.first(entries.size()), entries));
    require(appended.last().profit == added.profit && appended.last().date == added.date);
    try {
        require(sameEntries(parseProfitHistory(profitHistoryText(entries)), entries));
    } catch (const FormatError &) {
        // A profit JSON cannot hold (an overflowing number read as infinity) is
        // refused when written, never written wrong.
    }
    return 0;
}

#include "printqueueanswer.h"

#include <QLibrary>

namespace kavorlent {

namespace {

// CUPS's C interface, resolved at run time: no build dependency, and nothing to do on
// systems without CUPS.
using LastError = int (*)();
using LastErrorString = const char *(*)();

struct Cups {
    LastError lastError = nullptr;
    LastErrorString lastErrorString = nullptr;
};

const Cups &cups()
{
    static const Cups library = [] {
        Cups found;
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load())
            return found;
        found.lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
        found.lastErrorString
            = reinterpret_cast<LastErrorString>(cups.resolve("cupsLastErrorString"));
        return found;
    }();
    return library;
}

// IPP status codes up to 0x00ff say the request succeeded.
constexpr int lastSuccessfulStatus = 0x00ff;

} // namespace

QString printQueueRefusal()
{
    if (!cups().lastError)
        return {};
    const int status = cups().lastError();
    if (status <= lastSuccessfulStatus)
        return {};
    const char *text = cups().lastErrorString ? cups().lastErrorString() : nullptr;
    return text && *text ? QString::fromLocal8Bit(text)
                         : QStringLiteral("error 0x%1").arg(status, 4, 16, QLatin1Char('0'));
}

} // namespace kavorlent

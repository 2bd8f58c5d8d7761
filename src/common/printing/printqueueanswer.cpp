#include "printqueueanswer.h"

#include <QLibrary>

namespace kavorlent {

namespace {

// CUPS's C interface, resolved at run time: no build dependency, and nothing to do on
// systems without CUPS.
using LastError = int (*)();
using LastErrorString = const char *(*)();
using Server = const char *(*)();
using Port = int (*)();
// httpConnect2(host, port, addresses, family, encryption, blocking, msec, cancel)
using Connect = void *(*)(const char *, int, void *, int, int, int, int, int *);
using Close = void (*)(void *);

struct Cups {
    LastError lastError = nullptr;
    LastErrorString lastErrorString = nullptr;
    Server server = nullptr;
    Port port = nullptr;
    Connect connect = nullptr;
    Close close = nullptr;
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
        found.server = reinterpret_cast<Server>(cups.resolve("cupsServer"));
        found.port = reinterpret_cast<Port>(cups.resolve("ippPort"));
        found.connect = reinterpret_cast<Connect>(cups.resolve("httpConnect2"));
        found.close = reinterpret_cast<Close>(cups.resolve("httpClose"));
        return found;
    }();
    return library;
}

// IPP status codes up to 0x00ff say the request succeeded.
constexpr int lastSuccessfulStatus = 0x00ff;

// httpConnect2's family (AF_UNSPEC: the server's own, a local socket included), encryption
// (HTTP_ENCRYPTION_IF_REQUESTED) and how long it may try, in milliseconds.
constexpr int anyAddressFamily = 0;
constexpr int encryptionIfRequested = 0;
constexpr int connectTimeoutMs = 3000;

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

PrintService printServiceState()
{
    const Cups &library = cups();
    if (!library.server || !library.port || !library.connect || !library.close)
        return PrintService::Unknown;
    const char *server = library.server();
    if (!server || !*server)
        return PrintService::Unknown;
    void *connection = library.connect(server, library.port(), nullptr, anyAddressFamily,
        encryptionIfRequested, 1, connectTimeoutMs, nullptr);
    if (!connection)
        return PrintService::NotRunning;
    library.close(connection);
    return PrintService::Running;
}

} // namespace kavorlent

/*
 * Controls the tests' print queue through the CUPS command-line tools and the server's script, and
 * collects the PDFs that appear in its out folder. Folder, queue name and script path come from
 * environment variables, read again at each call, so no state is kept here. A test asks
 * unavailableReason first, notes arrivedFiles before printing, then hands that list to
 * waitForNewPdf.
 */
#include "printqueue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace kavorlent::test::printqueue {

namespace {

QString folder()
{
    return qEnvironmentVariable("KAVORLENT_TEST_PRINT_DIR");
}

bool queueIsIdle()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), { QStringLiteral("-o"), printerName() });
    // lpstat -o lists the queue's waiting jobs, so empty output means idle. A timeout or an error
    // counts as busy, and waitForNewPdf then asks again.
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0
        && lpstat.readAllStandardOutput().trimmed().isEmpty();
}

bool succeeds(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The test server's script, told the folder and queue it started.
bool serverAction(const QString &action)
{
    const QString script = qEnvironmentVariable("KAVORLENT_TEST_PRINT_SERVER");
    // Without a script path nothing is started and the action counts as failed.
    return !script.isEmpty() && succeeds(script, { action, folder(), printerName() });
}

} // namespace

bool haltService()
{
    return serverAction(QStringLiteral("halt"));
}

bool resumeService()
{
    return serverAction(QStringLiteral("resume"));
}

bool removeQueue()
{
    return succeeds(QStringLiteral("lpadmin"), { QStringLiteral("-x"), printerName() });
}

QString unavailableReason()
{
    if (folder().isEmpty() || printerName().isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        return QStringLiteral("run through CTest, which starts the private print queue");
    // A file of this name in the queue's folder holds the reason as its text. If it is absent or
    // blank, the result is empty and the queue counts as usable.
    QFile unavailable(QDir(folder()).filePath(QStringLiteral("unavailable")));
    if (unavailable.open(QIODevice::ReadOnly))
        return QString::fromUtf8(unavailable.readAll()).trimmed();
    return {};
}

QString printerName()
{
    return qEnvironmentVariable("KAVORLENT_TEST_PRINTER");
}

QStringList arrivedFiles()
{
    return QDir(QDir(folder()).filePath(QStringLiteral("out")))
        .entryList({ QStringLiteral("*.pdf") }, QDir::Files, QDir::Name);
}

Arrival waitForNewPdf(const QStringList &before, int timeoutMs)
{
    // The deadline is checked between rounds only, so a slow lpstat call can make the wait
    // somewhat longer than timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // New files are told by name alone, so one written again under a name in before does not
        // count. Of several new ones, the first by name is returned.
        QStringList added = arrivedFiles();
        for (const QString &name : before)
            added.removeAll(name);
        // cups-pdf writes the file while its job runs: read it once the queue is idle.
        if (!added.isEmpty() && queueIsIdle()) {
            QFile file(QDir(folder()).filePath(QStringLiteral("out/") + added.constFirst()));
            if (file.open(QIODevice::ReadOnly))
                return { added.constFirst(), file.readAll() };
        }
        QThread::msleep(200);
    }
    return {};
}

} // namespace kavorlent::test::printqueue

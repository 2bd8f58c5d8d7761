#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kavorlent::test {

// The private cups-pdf queue of the printing tests (tests/support/cups-test-server),
// named by the environment CTest gives them.
namespace printqueue {

// Why the queue cannot be used here (then the tests skip), or empty.
QString unavailableReason();
QString printerName();

// Stops the private print service, keeping its queue (as a stopped service); resume
// starts it again and adds the queue back if it was removed. False when that failed.
bool haltService();
bool resumeService();
// Removes the queue from the running service (lpadmin -x); resumeService adds it back.
bool removeQueue();

// The PDFs the queue has written so far.
QStringList arrivedFiles();

struct Arrival {
    QString fileName;
    QByteArray pdf;
};

// Waits until a PDF not in before has arrived and the queue has no job left; an empty
// arrival after the timeout.
Arrival waitForNewPdf(const QStringList &before, int timeoutMs = 60000);

} // namespace printqueue
} // namespace kavorlent::test

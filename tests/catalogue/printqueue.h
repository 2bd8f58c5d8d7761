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

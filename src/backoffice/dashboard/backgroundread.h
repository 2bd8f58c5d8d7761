#pragma once

#include "backofficelog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace kavorlent {

// The threads of the dashboard's reads: half the machine's cores at most, so that the
// window's thread finds one free to draw with while the page's reads run together.
inline QThreadPool &readPool()
{
    static QThreadPool *const pool = [] {
        auto *threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(qMax(1, QThread::idealThreadCount() / 2));
        // Reads not yet started are dropped when the program quits, and those running
        // are waited for before the store closes.
        QObject::connect(
            QCoreApplication::instance(), &QCoreApplication::aboutToQuit, threads, [threads] {
                threads->clear();
                threads->waitForDone();
            });
        return threads;
    }();
    return *pool;
}

// Runs read() on a worker thread (each store read there begins its own read
// transaction) and hands its result to done() on the user-interface thread, unless
// context is gone by then. A read that throws is written to the debug console under
// what, and failed() runs with the message instead.
template<class Read, class Done, class Failed>
void readInBackground(QObject *context, const char *what, Read read, Done done, Failed failed)
{
    using Result = decltype(read());
    readPool().start([context = QPointer<QObject>(context), what, read = std::move(read),
                         done = std::move(done), failed = std::move(failed)]() mutable {
        auto result = std::make_shared<std::optional<Result>>();
        QString error;
        try {
            result->emplace(read());
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
        }
        // The application object outlives every read; context is checked on its thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [context, what, result, error, done = std::move(done),
                failed = std::move(failed)]() mutable {
                if (!context)
                    return;
                if (*result) {
                    done(std::move(**result));
                } else {
                    qCDebug(lcBackoffice).noquote() << what << error;
                    failed(error);
                }
            },
            Qt::QueuedConnection);
    });
}

template<class Read, class Done>
void readInBackground(QObject *context, const char *what, Read read, Done done)
{
    readInBackground(context, what, std::move(read), std::move(done), [](const QString &) {});
}

} // namespace kavorlent

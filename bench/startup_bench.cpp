// The program's start on the benchmark shop, up to its first drawn frame: the same
// start as the program's own main, in a process of its own that store_bench starts.
// It prints "first frame <ms>" counted from the moment the parent started it, passed
// in KAVORLENT_BENCH_STARTED_NS (the steady clock, which on Linux is the monotonic
// clock that all processes share).
#include "startup.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    const qint64 started = qEnvironmentVariable("KAVORLENT_BENCH_STARTED_NS").toLongLong();
    kavorlent::prepareProcess();
    QApplication app(argc, argv);
    kavorlent::prepareApplication();

    QQmlApplicationEngine engine;
    kavorlent::startProgram(engine);
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        std::fprintf(stderr, "The main window was not made.\n");
        return 1;
    }
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        const qint64 now
            = std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::printf("first frame %.1f\n", double(now - started) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

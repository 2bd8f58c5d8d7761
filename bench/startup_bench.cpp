// The program's start on the benchmark shop, up to its first drawn frame: the same
// start as the program's own main, in a process of its own that store_bench starts.
// It prints "first frame <ms>" counted from the moment the parent started it, passed
// in KAVORLENT_BENCH_STARTED_NS (the monotonic clock, shared by all processes).
#include "startup.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 started = qEnvironmentVariable("KAVORLENT_BENCH_STARTED_NS").toLongLong();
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
        std::printf("first frame %.1f\n", double(monotonicNanoseconds() - started) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

// Opening the dashboard on the large shop: each read its page starts, timed alone,
// then the real page in a window: the time to its first drawn frame and the longest
// time the window's thread is held before every figure, chart and list is shown.
#include "categoryrepository.h"
#include "dashboardcharts.h"
#include "dashboardprovider.h"
#include "productranking.h"
#include "shopgenerator.h"
#include "startup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

using namespace kavorlent;

namespace {

// Milliseconds of processor time the calling thread has used (its wall time where the
// system cannot tell): a stall of the window counted in it is work of the window's
// thread, not time spent waiting for a processor on a busy machine.
double threadMilliseconds(const QElapsedTimer &wall)
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
#endif
    return double(wall.elapsed());
}

void BM_DashboardFigures(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardProvider::readAllTime(DashboardProvider::defaultNissab));
}
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMillisecond);

void BM_PeriodFigures30Days(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardProvider::readPeriods(Clock::now(), 30));
}
BENCHMARK(BM_PeriodFigures30Days)->Unit(benchmark::kMillisecond);

void BM_PeriodFiguresYear(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardProvider::readPeriods(Clock::now(), 365));
}
BENCHMARK(BM_PeriodFiguresYear)->Unit(benchmark::kMillisecond);

void BM_SalesByDayChart(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readSalesByDayPoints(Clock::now()));
}
BENCHMARK(BM_SalesByDayChart)->Unit(benchmark::kMillisecond);

void BM_TotalSalesChart(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTotalSalesPoints());
}
BENCHMARK(BM_TotalSalesChart)->Unit(benchmark::kMillisecond);

void BM_InventoryOverview(benchmark::State &state)
{
    for (auto _ : state) {
        InventoryFigures figures;
        figures.reload();
        while (figures.loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(figures.totalValue());
    }
}
BENCHMARK(BM_InventoryOverview)->Unit(benchmark::kMillisecond);

void BM_TopSellingAllTime(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(topSellingProductIds(std::nullopt, {}, Clock::now()));
}
BENCHMARK(BM_TopSellingAllTime)->Unit(benchmark::kMillisecond);

// The first range after a write parses every profit history; later ones reuse them.
void BM_TopSellingMonthAfterWrite(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new store generation: the totals written back unchanged.
        appDatabase().write([] {
            if (auto totals = appDatabase().profits().get(1))
                appDatabase().profits().put(*totals);
        });
        state.ResumeTiming();
        benchmark::DoNotOptimize(topSellingProductIds(QStringLiteral("month"), {}, Clock::now()));
    }
}
BENCHMARK(BM_TopSellingMonthAfterWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TopSellingMonth(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(topSellingProductIds(QStringLiteral("month"), {}, Clock::now()));
}
BENCHMARK(BM_TopSellingMonth)->Unit(benchmark::kMillisecond);

void BM_TopSellingTwoCategories(benchmark::State &state)
{
    QStringList chosen;
    for (const CategoryCollection &category : CategoryRepository().getAll().mid(0, 2))
        chosen << category.name;
    for (auto _ : state)
        benchmark::DoNotOptimize(topSellingProductIds(std::nullopt, chosen, Clock::now()));
}
BENCHMARK(BM_TopSellingTwoCategories)->Unit(benchmark::kMillisecond);

void BM_InventoryListByQuantity(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(productIdsByQuantity());
}
BENCHMARK(BM_InventoryListByQuantity)->Unit(benchmark::kMillisecond);

// The page in a window: milliseconds to the first frame, and the longest stretch the
// window's thread was busy (between two ticks of a 1 ms timer) from that frame until
// every read has been shown.
void openPageInWindow(QQmlEngine &engine, QQuickWindow &window, const char *when)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kavorlent.Backoffice
        DashboardPage {
            readonly property bool busy: salesChart.chartData.loading
                || totalSalesChart.chartData.loading || inventoryOverview.figures.loading
                || topSelling.list.loading || categories.loading
            Component.onCompleted: gate.unlocked = true
        }
    )",
        QUrl::fromLocalFile(QStringLiteral("/dashboard-bench.qml")));

    QObject scope; // the connections of this opening end with it
    QElapsedTimer clock;
    qint64 firstFrame = -1;
    qint64 longestStall = 0;
    qint64 lastTick = 0;
    bool figuresShown = false;
    QObject::connect(DashboardProvider::instance(), &DashboardProvider::figuresChanged, &scope,
        [&] { figuresShown = true; });
    clock.start();
    std::unique_ptr<QObject> page(component.isReady() ? component.create() : nullptr);
    if (!page) {
        std::fprintf(stderr, "The dashboard page could not be made: %s\n",
            qPrintable(component.errorString()));
        return;
    }
    const qint64 created = clock.elapsed();
    QObject::connect(&window, &QQuickWindow::frameSwapped, &scope, [&] {
        if (firstFrame < 0)
            firstFrame = clock.elapsed();
    });
    auto *item = qobject_cast<QQuickItem *>(page.get());
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(window.width(), window.height()));

    QTimer ticks;
    ticks.setInterval(1);
    double lastWork = -1.0;
    double longestWork = 0.0;
    QObject::connect(&ticks, &QTimer::timeout, &scope, [&] {
        const qint64 now = clock.elapsed();
        const double work = threadMilliseconds(clock);
        if (firstFrame >= 0 && lastTick > 0) {
            longestStall = std::max(longestStall, now - lastTick);
            longestWork = std::max(longestWork, work - lastWork);
        }
        lastTick = now;
        lastWork = work;
    });
    ticks.start();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000
        && (firstFrame < 0 || !figuresShown || page->property("busy").toBool()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 allShown = clock.elapsed();
    if (limit.elapsed() >= 60000)
        std::fprintf(stderr, "still waiting: frame %d, figures %d, reads %d\n",
            int(firstFrame >= 0), int(figuresShown), int(page->property("busy").toBool()));
    // The charts and lists draw what arrived last.
    while (clock.elapsed() < allShown + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("dashboard page, %s: made in %lld ms, first frame %lld ms, everything read in "
                "%lld ms, longest stall of the window %lld ms (%.1f ms of its thread's work)\n",
        when, static_cast<long long>(created), static_cast<long long>(firstFrame),
        static_cast<long long>(allShown), static_cast<long long>(longestStall), longestWork);
}

// The page opened twice (or once, for its first opening alone) in one window that has
// already drawn once, as the program's window has when the dashboard opens: the first
// opening also loads the page's types and the charts' module, the second shows the
// page alone.
void openPage(bool twice)
{
    QQmlEngine engine;
    prepareEngine(engine);
    QQuickWindow window;
    window.resize(1400, 900);
    window.show();
    bool drawn = false;
    const auto firstDraw
        = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    while (!drawn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(firstDraw);
    openPageInWindow(engine, window, "first opening");
    if (twice)
        openPageInWindow(engine, window, "opened again");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    QCoreApplication::setApplicationName(QStringLiteral("KavorlentBench"));
    try {
        bench::openBenchShop();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Could not open the benchmark shop: %s\n", error.what());
        return 1;
    }
    // --first-opening: only the first opening, for store_bench's table.
    const bool firstOnly = argc > 1 && qstrcmp(argv[1], "--first-opening") == 0;
    openPage(!firstOnly);
    if (firstOnly) {
        // Only the figure matters here; the page's reads may still run on their threads.
        std::fflush(stdout);
        std::_Exit(0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::closeBenchShop();
    return 0;
}

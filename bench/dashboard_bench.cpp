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
#include <memory>

using namespace kavorlent;

namespace {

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
        appDatabase().write([] {}); // a new store generation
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
void openPageInWindow()
{
    QQmlEngine engine;
    prepareEngine(engine);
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
        QUrl(QStringLiteral("bench:dashboard.qml")));

    QQuickWindow window;
    window.resize(1400, 900);
    QElapsedTimer clock;
    qint64 firstFrame = -1;
    qint64 longestStall = 0;
    qint64 lastTick = 0;
    bool figuresShown = false;
    QObject::connect(DashboardProvider::instance(), &DashboardProvider::figuresChanged,
        [&] { figuresShown = true; });
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        if (firstFrame < 0)
            firstFrame = clock.elapsed();
    });
    clock.start();
    std::unique_ptr<QObject> page(component.create());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(page.get());
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(1400, 900));
    window.show();

    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (firstFrame >= 0 && lastTick > 0)
            longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    ticks.start();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000
        && (firstFrame < 0 || !figuresShown || page->property("busy").toBool()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 allShown = clock.elapsed();
    // The charts and lists draw what arrived last.
    while (clock.elapsed() < allShown + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("dashboard page: first frame %lld ms, everything read in %lld ms, "
                "longest stall of the window %lld ms\n",
        static_cast<long long>(firstFrame), static_cast<long long>(allShown),
        static_cast<long long>(longestStall));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KavorlentBench"));
    prepareApplication();
    try {
        bench::openBenchShop();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Could not open the benchmark shop: %s\n", error.what());
        return 1;
    }
    openPageInWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::closeBenchShop();
    return 0;
}

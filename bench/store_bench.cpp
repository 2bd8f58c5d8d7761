// The operations the pages run on a large shop, timed on our store and on the same
// data in SQLite, then printed side by side. Run by scripts/bench.
#include "billingitemrepository.h"
#include "categoryrepository.h"
#include "clientrepository.h"
#include "identifiers.h"
#include "productrepository.h"
#include "productsearch.h"
#include "profithistory.h"
#include "profitrepository.h"
#include "purchaserepository.h"
#include "shopgenerator.h"
#include "sqliteshop.h"
#include "supplierrepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>

using namespace kavorlent;
using namespace kavorlent::bench;

namespace {

// The argument of the products benchmarks multiplies this: 1 gives 12 rows and 10 gives 120.
constexpr int productsPageSize = 12;
constexpr int checkoutPageSize = 10;

// Worked out on the first call and kept, so later calls add nothing to a timed run.
QString shopFolder()
{
    static const QString folder = shopDirectory(benchShopSize());
    return folder;
}

// Asks for the open instance at each call instead of keeping a reference, because several
// benchmarks close the shop; the next one to call this opens it again.
AppDatabase &ours()
{
    AppDatabase *open = AppDatabase::instance();
    return open ? *open : openBenchShop();
}

// The first call may build the whole SQLite copy, which takes long. Benchmarks that call this
// inside timed() have that done in the untimed first run. If the construction throws, `shop` stays
// null and the next call tries again.
SqliteShop &sqlite()
{
    static std::unique_ptr<SqliteShop> shop;
    if (!shop)
        shop = std::make_unique<SqliteShop>(sqliteShopPath(shopFolder()));
    return *shop;
}

// Takes a product from the middle of the catalogue: with 1000 products, the code of number 500.
QString scannedCode()
{
    return productCode(benchShopSize().products / 2);
}

qint64 daysAgo(int days)
{
    // Counts back from the shop's own fixed present, not from the machine's clock. Thirty days are
    // 2,592,000,000,000 microseconds, far beyond 32 bits, hence the qint64 before the
    // multiplication.
    return shopNow().microsecondsSinceEpoch() - qint64(days) * microsecondsPerDay;
}

// `found` counts all the matches, while `shown` holds at most checkoutPageSize products.
struct SearchPage {
    qint64 found = 0;
    QList<Product> shown;
};

// The checkout's own search: every match found, the first page built.
SearchPage checkoutSearch(AppDatabase &database, const QString &text)
{
    SearchPage page;
    const std::vector<qint64> ids = database.productSearch().find(text);
    page.found = qint64(ids.size());
    for (size_t i = 0; i < ids.size() && i < size_t(checkoutPageSize); ++i) {
        // An id whose product cannot be fetched is passed over, so the page can be shorter than
        // the count suggests.
        if (auto product = database.products().get(ids[i]))
            page.shown.append(std::move(*product));
    }
    return page;
}

// The page loads, once each (also what the peak memory measure runs).
void runPageLoads(AppDatabase &database)
{
    // DoNotOptimize keeps the compiler from dropping a query whose result nobody uses.
    benchmark::DoNotOptimize(
        ProductQuery(database).sortByUpdatedAtDesc().limit(productsPageSize).findAll());
    benchmark::DoNotOptimize(
        ProductQuery(database).sortByUpdatedAtDesc().limit(10 * productsPageSize).findAll());
    benchmark::DoNotOptimize(ProductQuery(database).limit(checkoutPageSize).findAll());
    benchmark::DoNotOptimize(checkoutSearch(database, frequentWord()));
    benchmark::DoNotOptimize(checkoutSearch(database, absentWord()));
    benchmark::DoNotOptimize(ProductRepository(database).getByBarcode(scannedCode()));
    benchmark::DoNotOptimize(PurchaseRepository(database).getSince(30));
    benchmark::DoNotOptimize(PurchaseRepository(database).getPreviousPeriod(30));
}

// Runs once untimed first, so that every figure is of a warm process.
template<class Run> void timed(benchmark::State &state, Run &&run)
{
    try {
        run(state);
        for (auto _ : state)
            run(state);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

// Opening only: the program never closes its store, so closing is left out.
template<class Open, class Close>
void timedOpening(benchmark::State &state, Open &&open, Close &&close)
{
    try {
        // One untimed opening and closing brings the files into the system's cache, so that the
        // first iteration is no slower than the rest.
        open();
        close();
        for (auto _ : state) {
            open();
            // The clock is stopped round close(), which still has to run: without it the next
            // open() would not start from a closed store.
            state.PauseTiming();
            close();
            state.ResumeTiming();
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

void oursOpen(benchmark::State &state)
{
    const QString folder = shopFolder();
    Clock::setFixedNow(shopNow());
    // The shared shop may be open from an earlier benchmark, so it is closed before openings are
    // timed.
    closeBenchShop();
    timedOpening(
        state, [&] { AppDatabase::open(folder); }, [] { AppDatabase::close(); });
}

// The check of every page of the file that the program runs on a thread after its
// first frame (a file this large is checked only in part before opening).
void oursCheckAllPages(benchmark::State &state)
{
    const QString folder = shopFolder();
    closeBenchShop();
    try {
        for (int run = 0; run < 2; ++run) { // the first run reads the file into the cache
            AppDatabase &db = AppDatabase::open(folder);
            if (run == 0) {
                db.store().checkAllPages();
                AppDatabase::close();
                continue;
            }
            for (auto _ : state) {
                // A result here describes damage, and the benchmark is then marked as failed
                // instead of giving a time.
                if (const auto damage = db.store().checkAllPages())
                    state.SkipWithError(qPrintable(*damage));
                state.PauseTiming();
                AppDatabase::close();
                AppDatabase::open(folder);
                state.ResumeTiming();
            }
            AppDatabase::close();
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

void sqliteOpen(benchmark::State &state)
{
    // Fetched before the timing, because the first call may have to build the file.
    const QString path = sqliteShopPath(shopFolder());
    std::unique_ptr<SqliteShop> shop;
    timedOpening(
        state, [&] { shop = std::make_unique<SqliteShop>(path); }, [&] { shop.reset(); });
}

void oursProductsPage(benchmark::State &state)
{
    // The tenth page is measured as one query for all the rows up to it, 10 * 12 = 120, not as a
    // query that skips the first 108.
    const int limit = int(state.range(0)) * productsPageSize;
    timed(state, [&](auto &) {
        benchmark::DoNotOptimize(ProductQuery(ours()).sortByUpdatedAtDesc().limit(limit).findAll());
    });
}

void sqliteProductsPage(benchmark::State &state)
{
    const int limit = int(state.range(0)) * productsPageSize;
    timed(state, [&](auto &) { benchmark::DoNotOptimize(sqlite().productsByUpdatedAt(limit)); });
}

void oursCheckoutPage(benchmark::State &state)
{
    timed(state, [&](auto &) {
        benchmark::DoNotOptimize(ProductQuery(ours()).limit(checkoutPageSize).findAll());
    });
}

void sqliteCheckoutPage(benchmark::State &state)
{
    timed(state,
        [&](auto &) { benchmark::DoNotOptimize(sqlite().productsInStoreOrder(checkoutPageSize)); });
}

// The argument in the operations table chooses the word: 1 for the frequent one, 0 for the absent
// one.
QString searchedWord(const benchmark::State &state)
{
    return state.range(0) ? frequentWord() : absentWord();
}

void oursSearch(benchmark::State &state)
{
    const QString word = searchedWord(state);
    // The counter shows the number of matches beside the time, so the two stores can be seen to
    // have found the same amount.
    timed(
        state, [&](auto &s) { s.counters["found"] = double(checkoutSearch(ours(), word).found); });
}

void sqliteSearch(benchmark::State &state)
{
    const QString word = searchedWord(state);
    timed(state, [&](auto &s) {
        qint64 found = 0;
        // SQLite binds a NaN as NULL, and a comparison with NULL is never true. So the price
        // condition matches nothing and the text alone decides.
        benchmark::DoNotOptimize(sqlite().searchFirstPage(
            word, std::numeric_limits<double>::quiet_NaN(), checkoutPageSize, &found));
        s.counters["found"] = double(found);
    });
}

// The first search after a start makes the folded copy of the product texts.
void oursSearchCopy(benchmark::State &state)
{
    timed(state, [&](auto &s) {
        // A new index per run, separate from the database's own, so the copy is made from scratch
        // each time; its release at the end of the run is timed too.
        ProductSearchIndex fresh(ours());
        fresh.prepare();
        s.counters["MiB"] = double(fresh.memoryUsed()) / (1024.0 * 1024.0);
    });
}

// Runs a benchmark program of this build to its end and gives the milliseconds it
// prints after `label` (as "first frame 123.4"), counted from its start.
double firstFrameOf(const QString &program, const QStringList &arguments,
    QProcessEnvironment environment, const QString &label)
{
    // These two settings let Qt run without a display and draw without a graphics card. The
    // environment was passed by value, so the caller's stays unchanged.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Stamped just before the child starts, so that creating and loading the process count towards
    // the figure.
    environment.insert(QStringLiteral("KAVORLENT_BENCH_STARTED_NS"),
        QString::number(
            std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAVORLENT_BENCH_BIN_DIR "/") + program, arguments);
    // A child that cannot be started, runs longer than two minutes or ends with a code other than
    // 0 becomes an exception, which timeInChild reports as the benchmark's error.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error(
            qPrintable(program + QStringLiteral(" failed: ") + process.readAllStandardError()));
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // The label is itself part of the pattern, which lets the dashboard's label contain [0-9]+.
    // After it, \D* skips to the next digit: "first frame 123.4" gives 123.4.
    const auto match = QRegularExpression(label + QStringLiteral(R"(\D*([0-9.]+))")).match(output);
    if (!match.hasMatch())
        throw std::runtime_error(qPrintable(program + QStringLiteral(" printed no first frame")));
    return match.captured(1).toDouble();
}

// Times a child program by the milliseconds that run() gives: once untimed, as every
// figure is of warm caches, then once per iteration.
void timeInChild(benchmark::State &state, const std::function<double()> &run)
{
    try {
        run();
        // The library takes manual times in seconds while run() gives milliseconds: 250 ms is
        // handed over as 0.25. It is used because the benchmark is registered with UseManualTime.
        for (auto _ : state)
            state.SetIterationTime(run() / 1000.0);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

// The program started on the benchmark shop: its Documents folder is the shop's
// folder, its preferences go to a folder of their own.
void oursStartup(benchmark::State &state)
{
    const QString folder = shopFolder();
    // Lives until the function returns, and so outlasts the child processes, then removes itself
    // with all that the program wrote there.
    QTemporaryDir home(QDir(benchCacheDirectory()).filePath(QStringLiteral("home-XXXXXX")));
    const QString config = QDir(home.path()).filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    // On Linux, Qt looks up the Documents folder in this file inside XDG_CONFIG_HOME, which is how
    // the child is led to the shop.
    QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly)
        || dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(folder).toUtf8()) < 0) {
        state.SkipWithError("the preferences folder could not be written");
        return;
    }
    // Closing writes out what is still buffered; the child could otherwise read an empty or
    // partial file.
    dirs.close();
    closeBenchShop(); // one copy of the program per shop: the child opens it
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("HOME"), home.path());
    timeInChild(state, [&] {
        return firstFrameOf(QStringLiteral("kavorlent_bench_startup"), {}, environment,
            QStringLiteral("first frame"));
    });
}

// The dashboard page in a window that has drawn once: its first frame, at the
// first opening in a run.
void oursDashboard(benchmark::State &state)
{
    closeBenchShop(); // one copy of the program per shop: the child opens it
    timeInChild(state, [&] {
        return firstFrameOf(QStringLiteral("kavorlent_bench_dashboard"),
            { QStringLiteral("--first-opening") }, QProcessEnvironment::systemEnvironment(),
            QStringLiteral("first opening: made in [0-9]+ ms, first frame"));
    });
}

void oursScan(benchmark::State &state)
{
    const QString code = scannedCode();
    timed(state, [&](auto &) {
        // A miss has to fail the benchmark, or a quick look-up that finds nothing would pass for a
        // good figure.
        if (!ProductRepository(ours()).getByBarcode(code))
            throw std::runtime_error("the scanned product was not found");
    });
}

void sqliteScan(benchmark::State &state)
{
    const QString code = scannedCode();
    timed(state, [&](auto &) {
        if (sqlite().productByCode(code).empty())
            throw std::runtime_error("the scanned product was not found");
    });
}

void oursSince(benchmark::State &state)
{
    timed(state, [&](auto &s) {
        s.counters["found"] = double(PurchaseRepository(ours()).getSince(30).size());
    });
}

void sqliteSince(benchmark::State &state)
{
    timed(state, [&](auto &s) {
        // The limit is exclusive, and the counter allows a comparison with what getSince(30)
        // returned.
        s.counters["found"] = double(sqlite().purchasesAfter(daysAgo(30)).size());
    });
}

void oursPreviousPeriod(benchmark::State &state)
{
    timed(state, [&](auto &s) {
        s.counters["found"] = double(PurchaseRepository(ours()).getPreviousPeriod(30).size());
    });
}

void sqlitePreviousPeriod(benchmark::State &state)
{
    timed(state, [&](auto &s) {
        // From 60 to 30 days ago, the 30 days that end where the previous query begins.
        s.counters["found"] = double(sqlite().purchasesBetween(daysAgo(60), daysAgo(30)).size());
    });
}

void oursCounts(benchmark::State &state)
{
    timed(state, [&](auto &) {
        AppDatabase &database = ours();
        // The four counts are added up so that a single value passes through DoNotOptimize and
        // none of the calls can be dropped.
        benchmark::DoNotOptimize(ClientRepository(database).count()
            + PurchaseRepository(database).count() + ProductRepository(database).count()
            + SupplierRepository(database).count());
    });
}

void sqliteCounts(benchmark::State &state)
{
    timed(state, [&](auto &) {
        SqliteShop &shop = sqlite();
        benchmark::DoNotOptimize(shop.count("client") + shop.count("purchase")
            + shop.count("product") + shop.count("supplier"));
    });
}

// The five products of the n-th benchmarked sale, spread over the catalogue.
std::vector<qint64> saleProducts(qint64 n)
{
    std::vector<qint64> ids;
    const qint64 products = benchShopSize().products;
    // Multiplying by 7919, a prime, scatters the ids: with 1000 products, sale 0 takes 1, 920,
    // 839, 758 and 677. The remainder plus 1 keeps them within 1 to `products`. The five differ as
    // long as the shop has at least five products and their number is no multiple of 7919.
    for (qint64 k = 0; k < 5; ++k)
        ids.push_back(1 + ((n * 5 + k) * 7919) % products);
    return ids;
}

// Sales are written into a copy, so the cached shop stays as generated.
QString copyInto(const QTemporaryDir &dir, const QString &from, const QString &name)
{
    const QString to = QDir(dir.path()).filePath(name);
    // QFile::copy does not overwrite, so `name` must not yet exist in the folder.
    if (!QFile::copy(from, to))
        throw StoreError(QStringLiteral("%1 could not be copied.").arg(from));
    return to;
}

void oursSale(benchmark::State &state)
{
    // The copy lies in the cache directory, not in the system's temporary one, which may be held
    // in memory and would make a durable write look cheap.
    QTemporaryDir dir(QDir(benchCacheDirectory()).filePath(QStringLiteral("sale-XXXXXX")));
    const QString instance = QStringLiteral("sale");
    try {
        copyInto(dir, QDir(shopFolder()).filePath(QStringLiteral("default")), instance);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    // The instance name is also the file's name within the folder, which is why "default" was
    // copied to "sale" above.
    AppDatabase &database = AppDatabase::open(dir.path(), instance);
    qint64 n = 0;
    timed(state, [&](auto &) {
        const DateTime now = Clock::now();
        WriteTransaction transaction(database);
        QList<BillingItemCollection> lines;
        std::vector<Product> products;
        // `n` starts at 0 with each new copy of the shop, and the untimed run uses sale 0, so the
        // first timed one is sale 1.
        for (qint64 id : saleProducts(n++)) {
            products.push_back(*ProductRepository(database).getById(id));
            // This reference holds only until the next push_back, which may move the vector's
            // elements.
            const Product &product = products.back();
            BillingItemCollection line;
            line.name = product.name;
            line.barCode = product.barCode;
            line.price = product.priceSelling;
            line.quantity = 1;
            line.productId = id;
            line.dateAdded = line.updatedAt = now;
            line.product.setValue(product);
            lines.append(std::move(line));
        }
        BillingItemRepository(database).addAll(lines);
        ProfitCollection totals = *ProfitRepository(database).getTotals();
        PurchaseCollection purchase;
        purchase.identifier = newRandomUuidText();
        purchase.createdAt = purchase.updatedAt = now;
        purchase.purchaseStatus = 3;
        purchase.creditProfit = purchase.amountleftTobePaid = 0.0;
        double profit = 0.0;
        // `products` and `lines` were filled in the same loop, so index i means the same product
        // in both.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Product &product = products[size_t(i)];
            const double lineProfit = product.priceSelling - product.priceBought;
            profit += lineProfit;
            purchase.totalAmount += product.priceSelling;
            // The sums follow SqliteShop::recordSale: the selling price goes to the sale and the
            // running sales, and the margin to the profits. A change here needs the same change
            // there, or the two stores no longer do the same work.
            totals.sales += product.priceSelling;
            totals.profit += lineProfit;
            if (CategoryCollection *category = product.category.value()) {
                category->categoryProfit = category->categoryProfit.value_or(0.0) + lineProfit;
                CategoryRepository(database).update(*category);
            }
            product.profit += lineProfit;
            product.quantity -= 1;
            product.profitHistory = appendProfitHistory(product.profitHistory, { now, lineProfit });
            ProductRepository(database).update(product);
            purchase.items.add(lines[i]);
        }
        // The sale has no discount, so both amounts are the same.
        purchase.totalPriceWdiscount = purchase.totalAmount;
        purchase.profit = profit;
        ProfitRepository(database).update(totals);
        PurchaseRepository(database).add(purchase);
        transaction.commit();
    });
    // Reached even when a sale failed, as timed() catches the exception. The store is thus closed
    // before `dir` deletes its files.
    AppDatabase::close(instance);
}

void sqliteSale(benchmark::State &state)
{
    QTemporaryDir dir(QDir(benchCacheDirectory()).filePath(QStringLiteral("sale-XXXXXX")));
    // Declared after `dir`, so it is destroyed first: the connection closes before the folder is
    // removed.
    std::unique_ptr<SqliteShop> shop;
    try {
        // Copying the main file is enough, because the build left no write-ahead log behind and
        // the other benchmarks only read from the SQLite shop.
        shop = std::make_unique<SqliteShop>(
            copyInto(dir, sqliteShopPath(shopFolder()), QStringLiteral("sale.sqlite")));
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    qint64 n = 0;
    timed(state, [&](auto &) {
        shop->recordSale(saleProducts(n++), Clock::now().microsecondsSinceEpoch());
    });
}

// A null function means that this side has no such operation, and the table then shows "-". A
// negative argument means that the benchmark is registered without one.
struct Operation {
    const char *key;
    const char *label;
    void (*ours)(benchmark::State &);
    void (*sqlite)(benchmark::State &);
    int argument;
    bool ownProcess = false; // timed in a process of its own, once per iteration
};

// The keys become the benchmark names, such as "ours/scan" and "sqlite/scan", and main looks the
// results up by them, so they must be unique. The table is printed in this order.
const Operation operations[] = {
    { "open", "Opening the store", oursOpen, sqliteOpen, -1 },
    { "check_all_pages", "Check of every page of the store file (after the first frame)",
        oursCheckAllPages, nullptr, -1 },
    { "products_page_1", "Products page, first page (12, latest updated first)", oursProductsPage,
        sqliteProductsPage, 1 },
    { "products_page_10", "Products page, tenth page (120, latest updated first)", oursProductsPage,
        sqliteProductsPage, 10 },
    { "checkout_page_1", "Checkout, first page (10, store order)", oursCheckoutPage,
        sqliteCheckoutPage, -1 },
    { "search_frequent", "Checkout search, word with many hits (count, first page built)",
        oursSearch, sqliteSearch, 1 },
    { "search_absent", "Checkout search, word with no hit", oursSearch, sqliteSearch, 0 },
    { "search_copy", "Checkout search's folded copy made (first search after a start)",
        oursSearchCopy, nullptr, -1 },
    { "scan", "Scan look-up by exact code", oursScan, sqliteScan, -1 },
    { "purchases_since_30", "Sales of the last 30 days (getSince(30))", oursSince, sqliteSince,
        -1 },
    { "purchases_previous_30", "Sales of the 30 days before (getPreviousPeriod(30))",
        oursPreviousPeriod, sqlitePreviousPeriod, -1 },
    { "counts", "Counts (clients, sales, products, suppliers)", oursCounts, sqliteCounts, -1 },
    { "durable_sale", "Durable 5-line sale (one write transaction)", oursSale, sqliteSale, -1 },
    { "startup", "Program start to its first frame", oursStartup, nullptr, -1, true },
    { "dashboard", "Dashboard's first frame, first opening", oursDashboard, nullptr, -1, true },
};

// Keeps each run's time per iteration, in milliseconds, beside the console output.
class TableReporter : public benchmark::ConsoleReporter {
public:
    TableReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }
    // With repetitions, the median of them; else the one run.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // A failed run leaves no entry, so its cell shows "-" instead of a misleading time.
            if (run.error_occurred)
                continue;
            // The function name alone, without the argument and the options that the library adds
            // to the full name, so that it equals the name main registered.
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_milliseconds[name] = run.GetAdjustedRealTime(); // in the runs' unit, ms
                m_cpuMilliseconds[name] = run.GetAdjustedCPUTime();
                m_fromMedian.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !m_fromMedian.count(name)) {
                // The library adds up seconds over all iterations: 2 s over 400 iterations are 5
                // ms each. For runs with manual time the sum is of the times the child programs
                // reported.
                m_milliseconds[name] = run.real_accumulated_time / double(run.iterations) * 1000.0;
                m_cpuMilliseconds[name]
                    = run.cpu_accumulated_time / double(run.iterations) * 1000.0;
            }
        }
    }
    std::map<std::string, double> m_milliseconds;
    // Processor time of this process: the work itself, whatever else the machine runs.
    std::map<std::string, double> m_cpuMilliseconds;
    // Names whose figure is already a median, which a later single run must not replace.
    std::set<std::string> m_fromMedian;
};

// Times below 1 ms get three decimals and others two, so 0.1234 becomes 0.123 and 12.3456 becomes
// 12.35.
QString figure(const std::map<std::string, double> &times, const std::string &name)
{
    const auto found = times.find(name);
    if (found == times.end())
        return QStringLiteral("-");
    return QString::number(found->second, 'f', found->second < 1.0 ? 3 : 2);
}

// The peak resident set of this process and the part of the present one that is
// the mapped store file, where the system reports them.
QString peakResidentSet()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("not reported on this system");
    std::map<QByteArray, double> mebibytes;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // A line such as "VmHWM: 204800 kB" is split at the colon, and its number in KiB becomes
        // 200 MiB. Lines without a number give 0, which does no harm, as just three names are read
        // below.
        if (colon > 0)
            mebibytes[line.left(colon)]
                = double(line.mid(colon + 1).trimmed().split(' ').first().toLongLong()) / 1024.0;
    }
    if (!mebibytes.count("VmHWM"))
        return QStringLiteral("not reported on this system");
    return QStringLiteral("%1 MiB (now %2 MiB of heap, %3 MiB of mapped files)")
        .arg(mebibytes["VmHWM"], 0, 'f', 1)
        .arg(mebibytes["RssAnon"], 0, 'f', 1)
        .arg(mebibytes["RssFile"], 0, 'f', 1);
}

int measurePeakMemory()
{
    try {
        // The peak never falls during the life of a process, so this has to be the only work done
        // in it.
        runPageLoads(ours());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "The page loads failed: %s\n", error.what());
        return 1;
    }
    std::printf("Peak resident set after opening the store and the page loads: %s\n",
        qPrintable(peakResidentSet()));
    std::printf("Of which the checkout search's folded copy of the product texts: %.1f MiB\n",
        double(ours().productSearch().memoryUsed()) / (1024.0 * 1024.0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // Handled before the benchmarks are registered and run, so that their memory does not
        // count, and before the library could reject the option as unknown.
        if (std::strcmp(argv[i], "--peak-memory") == 0)
            return measurePeakMemory();
    }
    QCoreApplication application(argc, argv); // for the programs it starts
    for (const Operation &operation : operations) {
        for (const bool isOurs : { true, false }) {
            if (!(isOurs ? operation.ours : operation.sqlite))
                continue;
            const std::string name = std::string(isOurs ? "ours/" : "sqlite/") + operation.key;
            // Registered under the function-part name that the table lookup below rebuilds from
            // the same prefix and key.
            auto *registered = benchmark::RegisterBenchmark(
                name.c_str(), isOurs ? operation.ours : operation.sqlite);
            if (operation.argument >= 0)
                registered->Arg(operation.argument);
            registered->Unit(benchmark::kMillisecond);
            // A child start is slow and already preceded by an untimed one, so a single iteration
            // is taken. The others are timed by the wall clock, which also counts waiting for the
            // disk.
            if (operation.ownProcess)
                registered->UseManualTime()->Iterations(1);
            else
                registered->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows from argv; anything left over is a mistake and ends
    // the program before a long run begins.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto &times = reporter.m_milliseconds;
    std::printf("\n| Operation | Ours (ms) | Ours, processor (ms) | SQLite (ms) | SQLite / ours "
                "|\n|---|---:|---:|---:|---:|\n");
    for (const Operation &operation : operations) {
        const std::string o = std::string("ours/") + operation.key;
        const std::string s = std::string("sqlite/") + operation.key;
        QString ratio = QStringLiteral("-");
        // Needs both figures and a divisor above zero. SQLite at 6 ms against 2 ms of ours gives
        // 3.00, so a value above 1 means that our store was faster.
        if (times.count(o) && times.count(s) && times.at(o) > 0.0)
            ratio = QString::number(times.at(s) / times.at(o), 'f', 2);
        // A program started for the figure works in another process.
        const QString processor
            = operation.ownProcess ? QStringLiteral("-") : figure(reporter.m_cpuMilliseconds, o);
        std::printf("| %s | %s | %s | %s | %s |\n", operation.label, qPrintable(figure(times, o)),
            qPrintable(processor), qPrintable(figure(times, s)), qPrintable(ratio));
    }
    std::printf("\nCores: %d\n", QThread::idealThreadCount());
    return 0;
}

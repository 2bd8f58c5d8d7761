#pragma once

#include "appdatabase.h"
#include "datetime.h"

#include <QString>

namespace kavorlent::bench {

// How large a generated shop is.
struct ShopSize {
    int products = 100000;
    int categories = 20;
    int suppliers = 200;
    int pictureEvery = 20; // one product in this many has a picture
    int pictureBytes = 30 * 1024; // file size before Base64
    int sales = 200000;
    int lines = 1000000;
    int clients = 5000; // each with one credit account
    int creditSaleEvery = 10; // one sale in this many is on credit
    int batches = 100000;
    int days = 730; // the sales span, ending at shopNow()

    // The same shop made smaller by factor (0 < factor <= 1), for quick runs.
    ShopSize scaled(double factor) const;
    // A short text naming the size, part of the cache folder's name.
    QString tag() const;
};

// The shop's fixed "now": sales end here, and benchmarks fix the clock to it so
// that "the last 30 days" always hold the same sales.
DateTime shopNow();

// The large shop of the benchmarks, or a smaller one when the environment variable
// KAVORLENT_BENCH_SCALE holds a factor below 1 (0.01 generates in seconds).
ShopSize benchShopSize();

// Where generated shops are kept: KAVORLENT_BENCH_CACHE, else bench-cache/ in the
// source tree.
QString benchCacheDirectory();

// The folder holding the store file "default" of a shop of this size, generated
// (deterministically, fixed seed) on first use and reused afterwards. Generation
// holds a lock file, so concurrent runs wait for one another. Throws StoreError
// when the shop cannot be generated.
QString shopDirectory(const ShopSize &size);

// Fills an empty store with a shop of this size through the repositories. The
// same size always gives the same records with the same ids.
void generateShop(AppDatabase &database, const ShopSize &size);

// Opens the shop of benchShopSize() (generating it when missing) as appDatabase()
// and fixes the clock to shopNow(). Throws StoreError.
AppDatabase &openBenchShop();
// Closes it again (nothing when not open).
void closeBenchShop();

// Words of the generated product names and descriptions.
// A word found in many products (letter case ignored) and one found in none.
QString frequentWord();
QString absentWord();
// The code of the product with this position (1-based id order) in a generated shop.
QString productCode(int position);

} // namespace kavorlent::bench

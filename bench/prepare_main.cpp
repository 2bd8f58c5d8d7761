#include "shopgenerator.h"

#include <QElapsedTimer>

#include <cstdio>
#include <exception>

// Generates the benchmark shop into the cache when it is missing.
int main()
{
    using namespace kavorlent::bench;
    try {
        QElapsedTimer timer;
        timer.start();
        const QString folder = shopDirectory(benchShopSize());
        std::printf("shop ready in %s (%.1f s)\n", qPrintable(folder), timer.elapsed() / 1000.0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Could not prepare the benchmark shop: %s\n", error.what());
        return 1;
    }
    return 0;
}

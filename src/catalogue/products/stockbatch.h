#pragma once

#include <QtGlobal>

namespace kavorlent {

struct Product;

// Records a stock batch of a product just saved: its id and buying price, and the
// quantity that entered the stock (negative when it left), dated now. Throws StoreError.
void recordStockBatch(const Product &product, qint64 quantity);

} // namespace kavorlent

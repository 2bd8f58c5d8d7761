/*
 * Turns a product into one new stock batch and adds it to the store, so the product must already
 * have its id.
 */
#include "stockbatch.h"

#include "clock.h"
#include "product.h"
#include "zakatcollection.h"
#include "zakatrepository.h"

namespace kavorlent {

void recordStockBatch(const Product &product, qint64 quantity)
{
    // Read once, so both dates are equal.
    const DateTime now = Clock::now();
    ZakatCollection batch;
    batch.productId = product.id;
    batch.price = product.priceBought;
    batch.quantity = quantity;
    batch.dateAdded = now;
    batch.updatedAt = now;
    ZakatRepository().add(batch);
}

} // namespace kavorlent

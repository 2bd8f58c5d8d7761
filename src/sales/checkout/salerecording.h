#pragma once

#include "records.h"
#include "salesservice.h"

#include <memory>

namespace kavorlent {

// The checkout's three ways of recording its cart. Each is one write transaction
// holding the lines, the sale, the products, categories and totals, the client or
// credit account, and the stock batches: all of it is stored, or on any failure
// (thrown as StoreError or FormatError) none of it, and no line keeps an id.
struct SaleRecording {
    // A paid sale.
    static std::shared_ptr<PurchaseCollection> quickSale(const SaleLines &cart, double total);
    // A paid sale added to the client's purchases.
    static std::shared_ptr<PurchaseCollection> associateClientSale(
        const SaleLines &cart, double total, ClientCollection &client);
    // A sale on the credit account with this id, amountPaid (0 to total) paid now.
    // Paid in full, it is booked as a paid sale that also counts on the account.
    static std::shared_ptr<PurchaseCollection> creditSale(
        const SaleLines &cart, double total, double amountPaid, qint64 creditId);

    // Takes the sold quantities off the products' stock batches, oldest first; a
    // batch brought to 0 is deleted, and what no batch holds is dropped.
    static void consumeStockBatches(const PurchaseCollection &purchase);
};

} // namespace kavorlent

#pragma once

#include "records.h"

#include <memory>

namespace kavorlent {

// Keeps clients' credit accounts in step with their credit sales. Holds no state:
// make one for each use. Every operation is one write transaction, joining one
// that the caller holds.
class CreditService {
public:
    // Adds a stored credit sale to the account with this id: its total to `amount`,
    // what was paid to `amountPaid`, the rest to `amountLeft`, and the sale to its
    // `purchases`. Throws StoreError, also when no account has this id; then
    // nothing is stored.
    void addCreditPurchase(const std::shared_ptr<PurchaseCollection> &purchase, qint64 creditId,
        double total, double amountLeft, double amountPaid);
};

} // namespace kavorlent

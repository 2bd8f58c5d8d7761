#pragma once

#include "records.h"

#include <memory>
#include <vector>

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

    // A payment is a whole number of cents above 0, up to the amount left (read to the
    // cent).
    enum class PaymentCheck { Accepted, NotAnAmount, BeyondCents, AboveAmountLeft };
    static PaymentCheck checkPayment(double amount, double amountLeft);

    // Spreads a payment over the account's sales, smallest rest first, skipping those
    // already paid: a sale whose rest it covers is cleared (status paid, its parked
    // profit moved to the sale and the totals, its lines' profit at today's prices to
    // the products and their categories), the first one it does not cover gets the
    // remainder (status inProgress). The totals' sales and credit and the account's
    // amountPaid and amountLeft move by the amount, all in whole cents; once less than a
    // cent is left of it, no further sale is touched. `purchases` are the account's sales; they are
    // sorted and changed in place. Gives the stored account. Throws StoreError, also
    // for an amount that checkPayment refuses; then nothing is stored.
    CreditCollection applyPayment(qint64 creditId,
        std::vector<std::shared_ptr<PurchaseCollection>> &purchases, double amount);
};

} // namespace kavorlent

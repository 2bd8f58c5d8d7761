#pragma once

#include <functional>

namespace kavorlent {

// The points that a sale's recording passes inside its write transaction.
enum class SaleStep {
    LinesSaved,
    LineApplied, // passed once per line
    PurchaseStored,
    ClientSaved,
    CreditAccountUpdated,
    BatchesConsumed,
    PurchaseLineReversed, // passed once per line of a deleted sale
    PaymentSaleApplied, // passed once per sale that a payment touches
    ClientStored, // a new client, before its credit account
    ClientChanged, // a stored client's changes, before they are committed
};

// Called at each step; a hook that throws makes the sale fail right there, so tests
// can check that a sale failing half-way leaves the store as it was. None by default.
using SaleStepHook = std::function<void(SaleStep)>;
void setSaleStepHook(SaleStepHook hook);

// Reports reaching a step to the hook, if any. Throws what the hook throws.
void passSaleStep(SaleStep step);

} // namespace kavorlent

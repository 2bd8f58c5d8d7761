#pragma once

#include <QString>

namespace kavorlent::test {

// Fills an empty store with a small grocery's last months: categories, suppliers and
// their invoices, products with their stock batches, clients with credit accounts,
// workers, and sales of every kind spread over the past weeks, some paid off since.
// For screenshots; the same shop each time (fixed random seed, dates from today).
// `namePrefix` goes in front of every name a user types (products, categories, suppliers,
// clients, workers), to try what the views make of hostile names.
void fillDemoShop(const QString &namePrefix = QString());

} // namespace kavorlent::test

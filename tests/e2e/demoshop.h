#pragma once

namespace kavorlent::test {

// Fills an empty store with a small grocery's last months: categories, suppliers and
// their invoices, products with their stock batches, clients with credit accounts,
// workers, and sales of every kind spread over the past weeks, some paid off since.
// For screenshots; the same shop each time (fixed random seed, dates from today).
void fillDemoShop();

} // namespace kavorlent::test

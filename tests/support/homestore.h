#pragma once

namespace kavorlent::test {

// Opens the store of the temporary home's Documents folder as appDatabase() (once per
// process) and removes every record of every collection, so each test starts empty.
void emptyHomeStore();

// Closes the home store, damages `table` (putStrayEntry) and opens the store again: every
// list read of that table then fails as a damaged file's would. Records read before hold the
// closed store: a test empties the lists that show them first.
void damageHomeTable(const char *table);
// Takes out what damageHomeTable put in, opening the store again; nothing when none.
void repairHomeTables();
// Closes the home store, removes its file and opens a new, empty one: for a test that wrote
// into a store after damaging it, whose damage can then no longer be undone in place.
void replaceHomeStore();

// Has the open store refuse every later write, as it does once the check of its file after
// the first frame found a damaged page; until the store is closed.
void refuseHomeStoreWrites();
// Whether the open store refuses writes so.
bool homeStoreRefusesWrites();

} // namespace kavorlent::test

#pragma once

namespace kavorlent::test {

// Opens the store of the temporary home's Documents folder as appDatabase() (once per
// process) and removes every record of every collection, so each test starts empty.
void emptyHomeStore();

// Has the open store refuse every later write, as it does once the check of its file after
// the first frame found a damaged page; until the store is closed.
void refuseHomeStoreWrites();
// Whether the open store refuses writes so.
bool homeStoreRefusesWrites();

} // namespace kavorlent::test

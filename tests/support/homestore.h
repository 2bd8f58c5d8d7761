#pragma once

namespace kavorlent::test {

// Opens the store of the temporary home's Documents folder as appDatabase() (once per
// process) and removes every record of every collection, so each test starts empty.
void emptyHomeStore();

} // namespace kavorlent::test

#pragma once

#include <QString>

namespace kavorlent::test {

// The temporary home that run-isolated made for this test process. Fails loudly
// when a test runs outside it, so no test ever writes to a real user's files.
QString temporaryHome();

} // namespace kavorlent::test

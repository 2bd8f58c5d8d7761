#pragma once

#include <QSet>
#include <QString>

namespace kavorlent::faults {

// Reads every record of the open store and checks that the shop's books agree with
// themselves: each sale whole (lines, figures, account), the running totals equal to
// the sums over the sales, accounts and products, the stock equal to what was bought
// less what was sold. Fails the running test on the first disagreement.
struct LedgerCheck {
    QSet<QString> saleIdentifiers; // of every stored sale
    qint64 recordsRead = 0;

    void run();
};

} // namespace kavorlent::faults

/*
 * Holds the times and totals of one session, and reads its worker from the store on first access.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct Worker;

// A cashier session of a worker.
struct CashierSession {
    RecordId id;
    DateTime startTime;
    std::optional<DateTime> endTime;
    double totalSales = 0.0;
    double totalProfit = 0.0;
    qint64 totalTransactions = 0;
    // Independent of endTime: setting one leaves the other unchanged.
    bool isActive = false;
    ToOne<Worker> worker;
};

} // namespace kavorlent

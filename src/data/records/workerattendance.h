/*
 * Records one sign-in and its optional sign-out, linked to the worker.
 */
#pragma once

#include "datetime.h"
#include "links.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

struct Worker;

// One attendance of a worker.
struct WorkerAttendance {
    RecordId id;
    DateTime signInTime;
    std::optional<DateTime> signOutTime;
    std::optional<QString> notes;
    // Not derived here: changing either time leaves it as it was.
    double totalHours = 0.0;
    ToOne<Worker> worker;
};

} // namespace kavorlent

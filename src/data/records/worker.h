#pragma once

#include "datetime.h"
#include "recordid.h"

#include <QString>

#include <optional>

namespace kavorlent {

// A worker of the shop.
struct Worker {
    RecordId id;
    QString name;
    QString phoneNumber;
    QString address;
    DateTime joinDate;
    double hourlyRate = 0.0;
    bool isActive = false;
    bool canBeCashier = false;
};

} // namespace kavorlent
